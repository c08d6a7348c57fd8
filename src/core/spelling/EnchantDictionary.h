#pragma once
// The back end on the Enchant spelling library: the system's dictionaries
// (hunspell, aspell... as Enchant finds them), named by language tag.
//
// The writer's words go to a personal word list of ours, "<tag>.txt" in
// "resources/dictionaries/Enchant" of the user's data folder, which Enchant
// reads as a dictionary of its own beside the main one. Nothing is ever
// added to or removed from the main dictionary: Enchant would write that
// into the user's own configuration, shared with every other program.

#include "core/spelling/BasicDictionary.h"

struct str_enchant_broker;
struct str_enchant_dict;

class EnchantDictionary : public BasicDictionary
{
public:
    static const QString libraryName;
    static library type();

    static bool isInstalled();
    static QStringList availableDictionaries();
    static QString getDefaultDictionary();

    // Throws nothing; check isValid() (the facade does).
    explicit EnchantDictionary(const QString &tag);
    ~EnchantDictionary() override;
    bool isValid() const { return _main && _personal; }

    QStringList getSuggestions(const QString &word) override;
    bool isCustomWord(const QString &word) override;
    void addWord(const QString &word) override;
    void removeWord(const QString &word) override;

protected:
    bool accepts(const QString &word) override;

private:
    std::shared_ptr<str_enchant_broker> _broker;
    str_enchant_dict *_main = nullptr;
    str_enchant_dict *_personal = nullptr;
    std::unique_ptr<customWordList> _words;
};
