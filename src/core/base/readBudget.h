#pragma once
// What reading one project may still take: each file is held to
// boundedFile::fileLimit and all of them together to boundedFile::projectLimit.
// A reader asks before it allocates (with the size a file or a zip entry
// declares) and again while it reads (whatever was declared); a file refused
// is not read, and the budget keeps one message per refusal, naming the file,
// for the project's report.

#include <QString>
#include <QStringList>

class readBudget
{
public:
    explicit readBudget(qint64 fileLimit, qint64 totalLimit);
    readBudget();

    // The most the next file may hold: the smaller of the per-file limit and
    // what the project may still take.
    qint64 allowance() const;
    // True when a file of `size` bytes fits; otherwise records why it was
    // refused (naming it `shownName`).
    bool admit(const QString &shownName, qint64 size);
    // Counts `size` bytes as read.
    void spend(qint64 size);
    // Records a refusal found by the reader itself (a file that grew past
    // the allowance while read, a device, a link out of the project).
    void refuse(const QString &message);

    const QStringList &refusals() const { return m_refusals; }

private:
    qint64 m_fileLimit;
    qint64 m_totalLimit;
    qint64 m_spent = 0;
    QStringList m_refusals;
};
