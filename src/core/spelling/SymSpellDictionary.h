#pragma once
// The back end on the symmetric-deletion corrector (symSpell), with an index
// built from a frequency list. The index of each dictionary is cached in
// "<name>.sym" of "resources/dictionaries/SymSpell" in the user's data
// folder, written the first time it is built and built again when its
// frequency list changes; custom words are kept beside it in
// "<name>.json.gz" and enter the index with count 1.

#include "core/spelling/BasicDictionary.h"

class symSpell;

class SymSpellDictionary : public BasicDictionary
{
public:
    static const QString libraryName;
    static constexpr int maxEditDistance = 2;
    static constexpr qint64 customWordCount = 1;
    static library type();

    // Installed when there is an index or a frequency list to build one from.
    static bool isInstalled();
    // Cached indexes first, then the frequency lists not already listed.
    static QStringList availableDictionaries();
    // The frequency back end's default; none without frequency lists.
    static QString getDefaultDictionary();

    explicit SymSpellDictionary(const QString &name);
    ~SymSpellDictionary() override;
    bool isValid() const { return _index != nullptr; }

    // The best correction of the whole word (which may be two words run
    // together), then every closest match, in the word's case pattern;
    // never the word itself.
    QStringList getSuggestions(const QString &word) override;

protected:
    bool accepts(const QString &word) override;
    void customWordAdded(const QString &lowerWord) override;
    void customWordRemoved(const QString &lowerWord) override;

private:
    bool loadIndex();

    std::unique_ptr<symSpell> _index;
};
