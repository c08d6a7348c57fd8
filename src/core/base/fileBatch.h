#pragma once
// Several files replaced together: each is first written to a hidden
// temporary file beside its target, then all are flushed to the disk, and
// only then renamed over their targets. Flushing a whole batch at once costs
// about as much as flushing one file, where flushing each file on its own
// would make a first save of a large project folder take seconds.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class fileBatch
{
public:
    fileBatch() = default;
    ~fileBatch(); // removes the temporary files of an uncommitted batch
    fileBatch(const fileBatch &) = delete;
    fileBatch &operator=(const fileBatch &) = delete;

    // Writes `data` to a temporary file ".{name}.tmp-XXXXXX" in the target's
    // folder, which must exist. False, with `error` naming the file, on failure.
    bool add(const QString &path, const QByteArray &data, QString *error = nullptr);

    // Flushes every temporary file to the disk; false (and the batch
    // discarded) when one cannot be. commit() does it when not done before.
    bool flush(QString *error = nullptr);
    // The (temporary file, target) pairs that commit() will rename, in order.
    QList<QPair<QString, QString>> renames() const;

    // Flushes every temporary file to the disk, renames each over its target
    // in the order of adding, and flushes the folders. Stops at the first
    // failure: targets renamed before it are replaced, the others untouched,
    // and their temporary files are removed with the batch unless kept.
    bool commit(QString *error = nullptr);
    // Leaves the temporary files not yet renamed on the disk, for a journal
    // that names them to complete the batch later.
    void keep();

    // The name of the file that a temporary file named `fileName` was meant
    // to replace, when the name is exactly that of a temporary file of a
    // batch (".{name}.tmp-" and the random suffix); otherwise empty.
    static QString leftoverTarget(const QString &fileName);
    // Removes the temporary files that batches cut short (the program killed
    // between writing and renaming) left beside `target`; nothing else.
    static void removeLeftovers(const QString &target);

    // Targets replaced by the last commit, in order.
    const QStringList &committed() const { return m_committed; }
    int size() const { return m_pending.size(); }

private:
    struct pending {
        QString temp;
        QString target;
    };
    bool flushAll(QString *error);
    void discard();

    QList<pending> m_pending;
    QStringList m_committed;
    bool m_flushed = false;
};
