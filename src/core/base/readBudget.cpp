/*
 * Keeps count of the bytes reading one project has taken and still may take. admit compares a size
 * with allowance() and records a message when it does not fit, spend adds what was read, and
 * refuse collects the messages.
 */
#include "core/base/readBudget.h"

#include "core/base/boundedFile.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(readBudget)
};

} // namespace

readBudget::readBudget(qint64 fileLimit, qint64 totalLimit) : m_fileLimit(fileLimit), m_totalLimit(totalLimit) {}

readBudget::readBudget() : readBudget(boundedFile::fileLimit, boundedFile::projectLimit) {}

qint64 readBudget::allowance() const
{
    // Clamped at zero, since spend never checks. Per-file 10, total 100, spent 95: allowance 5.
    return std::max<qint64>(0, std::min(m_fileLimit, m_totalLimit - m_spent));
}

bool readBudget::admit(const QString &shownName, qint64 size)
{
    if (size <= allowance())
        return true;
    // A file over the per-file limit is blamed on its own size; otherwise it is refused only
    // because the project total is nearly used.
    if (size > m_fileLimit)
        refuse(boundedFile::tooLargeMessage(shownName, m_fileLimit));
    else
        refuse(Tr::tr("%1 was not read: the project's files together would hold more than %2, the most a "
                      "project may hold.")
                   .arg(shownName, boundedFile::sizeText(m_totalLimit)));
    return false;
}

void readBudget::spend(qint64 size)
{
    m_spent += size;
}

void readBudget::refuse(const QString &message)
{
    m_refusals.append(message);
}
