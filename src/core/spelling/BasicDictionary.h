#pragma once
// Base of the spell checker's back ends. A dictionary object answers the
// editors' questions (spellDictionary); the facade (Spellchecker) hands out
// one shared object per dictionary name. What the facade needs to know of a
// back end before any dictionary exists is its `library` description.
//
// Answers are kept per word: a book asks about the same few thousand words
// again and again, and a highlighting pass over a whole book must not ask the
// back end a million times. Adding or removing a word forgets them.

#include "core/spelling/customWordList.h"
#include "core/spelling/spellDictionary.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class BasicDictionary : public spellDictionary
{
public:
    // The type-level operations of a back end.
    struct library {
        // Shown in menus, and the first part of dictionary names ("Enchant:en_US").
        QString name;
        // A version requirement shown beside the name ("" when none).
        QString requirement;
        // Where a writer learns how to install what the back end needs.
        QString url;
        std::function<bool()> isInstalled;
        std::function<QString()> defaultDictionary;
        std::function<QStringList()> availableDictionaries;
        // Null when the dictionary cannot be made.
        std::function<std::shared_ptr<BasicDictionary>(const QString &name)> create;
    };

    explicit BasicDictionary(const QString &name);
    ~BasicDictionary() override;

    // The library of back end `D`, from its libraryName, its static
    // isInstalled, getDefaultDictionary and availableDictionaries, and its
    // constructor from a dictionary name (a dictionary that is not isValid()
    // is not handed out).
    template <typename D> static library libraryOf(const QString &url)
    {
        library l;
        l.name = D::libraryName;
        l.url = url;
        l.isInstalled = &D::isInstalled;
        l.defaultDictionary = &D::getDefaultDictionary;
        l.availableDictionaries = &D::availableDictionaries;
        l.create = [](const QString &name) -> std::shared_ptr<BasicDictionary> {
            auto d = std::make_shared<D>(name);
            return d->isValid() ? d : nullptr;
        };
        return l;
    }

    // The dictionary's name within its back end ("en_US").
    const QString &name() const { return _name; }

    bool isMisspelled(const QString &word) final;
    // Words the user added (the custom word list of this dictionary).
    bool isCustomWord(const QString &word) override;
    void addWord(const QString &word) override;
    void removeWord(const QString &word) override;

    // What went wrong with this dictionary's files; empty when all is well.
    QString problem() const;

    // "resources/dictionaries/<library>" in the user's data folder, created when missing.
    static QString resourcesFolder(const QString &library);
    // A name that can become a file name in that folder: no folder
    // separators, no "..", no control characters.
    static bool isSafeName(const QString &name);
    // The dictionary of the locale ("en_US"), else one of its language
    // ("en", "en_GB"), else the first one; "" when there is none.
    static QString chooseDefault(const QStringList &available, const QString &localeName);
    // The system locale's name, "C" included.
    static QString localeName();
    // A suggestion in the case pattern of what the writer typed: "HELO"
    // gives "HELLO", "Helo" gives "Hello", anything else the term unchanged.
    static QString inCaseOf(const QString &typed, const QString &term);

protected:
    // True when the back end accepts the word as given (apostrophes at its
    // edges already removed).
    virtual bool accepts(const QString &word) = 0;
    // The custom word list in the gzip form, in the back end's folder; the
    // frequency and SymSpell back ends keep their custom words there. Each
    // of its words is handed to customWordAdded.
    void openCustomWords(const QString &library);
    // Custom words change: the back end updates its own word index.
    virtual void customWordAdded(const QString &lowerWord) { Q_UNUSED(lowerWord); }
    virtual void customWordRemoved(const QString &lowerWord) { Q_UNUSED(lowerWord); }
    // Every answer kept so far is forgotten.
    void forgetAnswers();
    void setProblem(const QString &problem) { _problem = problem; }

private:
    bool judge(const QString &word);

    QString _name;
    QString _problem;
    std::unique_ptr<customWordList> _custom;
    QHash<QString, bool> _answers;
};
