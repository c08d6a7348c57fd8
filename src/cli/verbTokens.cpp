#include "cli/cli.h"

#include "core/tokenizer/markdownLines.h"

#include <QFile>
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
        if (args.size() != 1) {
            err << "narrix-cli tokens: expected one FILE argument\n";
            return int(cliFailed);
        }
        QFile file(args.first());
        if (!file.open(QIODevice::ReadOnly)) {
            err << "narrix-cli tokens: cannot read " << args.first() << ": " << file.errorString() << '\n';
            return int(cliFailed);
        }
        out << markdownLines::report(QString::fromUtf8(file.readAll()));
        return int(cliOk);
    };
    return v;
}
