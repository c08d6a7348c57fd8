#pragma once
// The words a change of a text removed and added, found from the text before
// and after it: the common beginning and end are skipped and the part that
// differs is widened to whole words, so a word retyped in the middle counts
// as one removed and one added. Linear in the length of the text, with no
// copy: it runs on every write-back of an editor.

#include <QString>

class wordDiff
{
public:
    struct result {
        int removed = 0;
        int added = 0;
    };

    static result compare(const QString &before, const QString &after);
    // The words of text[from, to), separated as wordCount() does.
    static int wordsIn(const QString &text, int from, int to);
};
