#pragma once
// How an earlier version of a text differs from the current one, as the
// revisions panel shows it: the lines of both texts in order, each common,
// removed or added, a changed line's old and new forms paired next to each
// other, and a paired line compared stretch by stretch. Pure functions of the
// two texts, so that they are tested and measured without a window.

#include <QString>
#include <QVector>

class revisionComparison
{
public:
    enum class lineKind { common, removed, added };
    struct line {
        lineKind kind = lineKind::common;
        QString text;
        // A removed line whose changed form is the added line right after it
        // (and that added line): shown as one modified line.
        bool paired = false;
    };

    enum class stretchKind { equal, deleted, inserted };
    struct stretch {
        stretchKind kind = stretchKind::equal;
        QString text;
    };

    struct options {
        // Only the changed lines, each under its position in the comparison.
        bool modificationsOnly = true;
        // Spaces inside changed stretches drawn as a visible mark.
        bool showSpaces = false;
    };

    // The lines of `oldText` and `newText` (split at line feeds) in order.
    static QVector<line> compareLines(const QString &oldText, const QString &newText);
    // The stretches of a changed line, equal text and changes alternating; in
    // a replacement the deleted part comes before the inserted part.
    static QVector<stretch> compareStretches(const QString &oldLine, const QString &newLine);
    // The comparison as rich text: every piece of either text escaped, each
    // line followed by "<br>".
    static QString html(const QString &oldText, const QString &newText, const options &o);

    // How alike two lines are, from 0 (nothing shared) to 1 (the same words,
    // or for short lines the same pairs of letters). Lines from 0.5 up pair.
    static double similarity(const QString &a, const QString &b);
};
