#pragma once
// The back end on the word-frequency checker (frequencyChecker): one
// dictionary per frequency list, named by the list's language ("en").
// Custom words are kept lower-cased in "<language>.json.gz" of
// "resources/dictionaries/Frequency" in the user's data folder.

#include "core/spelling/BasicDictionary.h"

class frequencyChecker;

class FrequencyDictionary : public BasicDictionary
{
public:
    static const QString libraryName;
    static library type();

    // Installed when at least one frequency list is there.
    static bool isInstalled();
    static QStringList availableDictionaries();
    static QString getDefaultDictionary();

    explicit FrequencyDictionary(const QString &language);
    ~FrequencyDictionary() override;
    bool isValid() const { return _checker != nullptr; }

    QStringList getSuggestions(const QString &word) override;

protected:
    bool accepts(const QString &word) override;
    void customWordAdded(const QString &lowerWord) override;
    void customWordRemoved(const QString &lowerWord) override;

private:
    std::unique_ptr<frequencyChecker> _checker;
};
