// A window to look at spell checking in, and to measure it beside other
// programs (shared/tools/time-to-idle.sh): the Markdown file given opens in
// two editors side by side that share the dictionary, with the Markdown
// highlighter and spell checking on, beside the main window and its Tools
// menu (Spellcheck, Dictionary).
//
//   bench_spellingWindow FILE.md [dictionary]
//   bench_spellingWindow --single FILE.md     (one editor, no main window)

#include "core/base/enums.h"
#include "core/spelling/Spellchecker.h"
#include "core/spelling/spellDictionary.h"
#include "ui/window/mainwindow.h"
#include "core/settings/projectSettings.h"
#include "ui/highlighters/markdownHighlighter.h"
#include "ui/views/textEditView.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QStandardItemModel>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("tavrin"));
    QApplication::setApplicationName(QStringLiteral("tavrin"));
    QStringList args = QApplication::arguments().mid(1);
    const bool single = args.removeAll(QStringLiteral("--single")) > 0;
    QFile file(args.value(0));
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "bench_spellingWindow: cannot read " << args.value(0) << '\n';
        return 1;
    }
    const QString dict = args.size() > 1 ? args.at(1) : Spellchecker::getDefaultDictionary();
    setSpellDictionaryProvider([](const QString &n) -> spellDictionaryPtr { return Spellchecker::getDictionary(n); });
    projectSettings::instance()->setSpellcheck(true);
    projectSettings::instance()->setDictionary(dict);

    MainWindow *mw = single ? nullptr : new MainWindow;
    if (mw) {
        mw->resize(700, 500);
        mw->show();
    }
    QStandardItemModel model(1, Outline::text + 1);
    model.setData(model.index(0, Outline::text), QString::fromUtf8(file.readAll()));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Spelling: ") + dict);
    auto *layout = new QHBoxLayout(&window);
    for (int i = 0; i < (single ? 1 : 2); ++i) {
        auto *view = new textEditView(&window, QModelIndex(), QString(), true, true, dict);
        view->setHighlighterFactory([](textEditView *v) { return new MarkdownHighlighter(v); });
        view->setCurrentModelIndex(model.index(0, Outline::text));
        layout->addWidget(view);
    }
    window.resize(single ? 800 : 1100, 500);
    window.move(0, mw ? 520 : 0);
    window.show();
    const int code = app.exec();
    delete mw;
    return code;
}
