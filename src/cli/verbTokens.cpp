/*
 * Builds the unlisted "tokens" verb. It reads exactly one file through boundedFile with the
 * standard limit, decodes it as UTF-8 and prints markdownLines::report of the text. A wrong
 * argument count or any read status other than ok yields cliFailed with a message.
 */
#include "cli/cli.h"

#include "core/base/boundedFile.h"
#include "core/tokenizer/markdownLines.h"

#include <QTextStream>

cliVerb verbTokens()
{
    cliVerb v;
    v.name = QStringLiteral("tokens");
    v.summary = QStringLiteral("show how the editor tokenizes a Markdown file");
    v.listed = false;
    v.help = QStringLiteral(
        "Usage: narrix-cli tokens FILE\n\n"
        "Tokenizes the Markdown file FILE (UTF-8) line by line as the editor's highlighter does\n"
        "and prints one line per input line:\n"
        "  <line number>\\t<state name>\\t<tokens>\n"
        "each token written <type>@<position>+<length>[<opening markup>,<closing markup>].\n\n"
        "Example:\n"
        "  narrix-cli tokens chapter.md\n");
    v.run = [](const QStringList &args, QTextStream &out, QTextStream &err) {
        // The lambda does its own argument check; exactly one FILE is accepted, and options are
        // not parsed.
        if (args.size() != 1) {
            err << "narrix-cli tokens: expected one FILE argument\n";
            return int(cliFailed);
        }
        // Only a regular file of bounded size: a pipe would hang, a device never end.
        QByteArray bytes;
        QString error;
        // tooLarge, notRegular and failed all end here, each with the error text that boundedFile
        // set.
        if (boundedFile::read(args.first(), boundedFile::fileLimit, &bytes, &error) != boundedFile::status::ok) {
            err << "narrix-cli tokens: " << error << '\n';
            return int(cliFailed);
        }
        // Bytes that are not valid UTF-8 are replaced during decoding rather than rejected.
        out << markdownLines::report(QString::fromUtf8(bytes));
        return int(cliOk);
    };
    return v;
}
