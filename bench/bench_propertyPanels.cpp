// The properties panels and the cheat sheet over a large outline: 1,000
// folders of 19 texts (20,000 items). Figures, in milliseconds (medians of
// three runs):
// - the metadata panel following a selection of all 20,000 items (from one);
// - setting the POV of all 20,000 through the properties panel, until every
//   bound editor has taken the change in;
// - typing one letter of a title with all 20,000 selected, likewise;
// - one refill of the cheat sheet, and a filter typed over it.
// Run offscreen: QT_QPA_PLATFORM=offscreen build-rel/bench/bench_propertyPanels
#include "../tests/common/projectGenerator.h"
#include "benchTiming.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/panels/cheatSheet.h"
#include "ui/views/cmbOutlineCharacterChoser.h"
#include "ui/views/lineEditView.h"
#include "ui/panels/metadataView.h"
#include "ui/views/outlineView.h"
#include "ui/views/propertiesView.h"

#include <QApplication>
#include <QLineEdit>
#include <QKeyEvent>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    projectSettings::instance()->reset();
    const int runs = 3;

    project p;
    projectGenerator::size s;
    s.chapters = 1000;
    s.textsPerChapter = 19;
    s.wordsPerText = 10;
    projectGenerator::generate(&p.m, s);
    setCurrentModels(&p.m);

    outlineView table;
    table.setModelCharacters(p.m.mdlCharacter);
    table.setModelLabels(p.m.mdlLabels);
    table.setModelStatus(p.m.mdlStatus);
    table.setModel(p.m.mdlOutline);
    table.expandAll();
    table.selectAll();
    const QModelIndex first = p.m.mdlOutline->index(0, 0);

    metadataView meta;
    meta.setModels(p.m.mdlOutline, p.m.mdlCharacter, p.m.mdlLabels, p.m.mdlStatus);
    meta.show();
    const double select = measure(
        runs, [&] { meta.setIndexes({first}); },
        [&] {
            meta.selectionChanged(table.selectionModel());
            return meta.properties()->isEnabled();
        });
    std::printf("metadata panel, select %d items: %.1f ms\n", table.selectionModel()->selectedRows().size(), select);

    // Both panels bound to everything, as in the window.
    propertiesView props;
    props.setModels(p.m.mdlOutline, p.m.mdlCharacter, p.m.mdlLabels, p.m.mdlStatus);
    props.selectionChanged(table.selectionModel());
    props.show();
    int character = 1;
    const double pov = measure(
        runs, [&] { character = (character % 3) + 1; },
        [&] {
            cmbOutlineCharacterChoser *box = props.cmbPOV();
            const int entry = box->findData(QString::number(character));
            box->setCurrentIndex(entry);
            emit box->activated(entry);
            QCoreApplication::processEvents();
            return meta.properties()->cmbPOV()->currentData().toString() == QString::number(character);
        });
    std::printf("set the POV of all items: %.1f ms\n", pov);

    const double title = measure(
        runs, [&] { props.txtTitle()->setFocus(); },
        [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QApplication::sendEvent(props.txtTitle(), &press);
            QCoreApplication::processEvents();
            return meta.properties()->txtTitle()->text() == props.txtTitle()->text();
        });
    std::printf("type a letter of the title of all items: %.1f ms\n", title);

    cheatSheet sheet;
    sheet.setModels(p.m);
    sheet.show();
    const double fill = measure(runs, nullptr, [&] {
        sheet.fillData();
        return true;
    });
    std::printf("cheat sheet refill: %.1f ms\n", fill);
    const double filter = measure(
        runs, [&] { sheet.filter()->clear(); },
        [&] {
            sheet.filter()->setText(QStringLiteral("Scene 1"));
            return true;
        });
    std::printf("cheat sheet filter \"Scene 1\": %.1f ms\n", filter);
    return 0;
}
