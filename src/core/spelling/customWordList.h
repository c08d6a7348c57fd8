#pragma once
// The words a writer added to one dictionary, kept in a file of the user's
// data folder and written again, atomically, at every change.
//
// Two stored forms: a gzip-compressed JSON array of strings (non-ASCII
// characters as \u escapes), with the words lower-cased; or plain text, one
// word per line, with the words as typed (the personal word list a system
// spelling library reads).
//
// A list file that is missing starts empty and is written empty. One that
// exists but cannot be read is never written over: it is renamed aside
// ("<name>.unreadable-<time>") so that its words can be recovered, an
// empty list takes its place, and problem() says what happened.

#include <QSet>
#include <QString>
#include <QStringList>

class customWordList
{
public:
    enum storedForm { gzipJson, plainLines };

    customWordList(const QString &path, storedForm form);

    const QString &path() const { return _path; }
    // Lower-cased first in the gzip form.
    bool contains(const QString &word) const;
    // Both write the file at once; false when nothing changed or the file
    // could not be written (the word is then still in, or out, for this run).
    bool add(const QString &word);
    bool remove(const QString &word);
    QStringList words() const;

    // What went wrong reading or writing the file; empty when all is well.
    const QString &problem() const { return _problem; }
    // Where an unreadable list was moved; empty when none was.
    const QString &setAside() const { return _setAside; }

    // The stored forms, for the readers of these files.
    static QByteArray encode(const QStringList &words, storedForm form);
    static bool decode(const QByteArray &data, storedForm form, QStringList *words);

private:
    QString key(const QString &word) const;
    void load();
    bool write();

    QString _path;
    storedForm _form;
    QSet<QString> _words;
    QString _problem;
    QString _setAside;
};
