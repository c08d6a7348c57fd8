#include "ui/references.h"

#include "functions/functions.h"
#include "mainwindow.h"
#include "models/abstractItem.h"
#include "models/characterModel.h"
#include "models/outlineModel.h"
#include "models/plotModel.h"
#include "models/references.h"
#include "models/worldModel.h"
#include "ui/characters.h"
#include "ui/plots.h"
#include "ui/world.h"

#include <QTabWidget>

namespace references {

std::optional<bool> open(const QString &ref)
{
    const QRegularExpressionMatch m = refRegex().match(ref);
    if (!m.hasMatch())
        return std::nullopt;
    MainWindow *mw = mainWindow();
    if (!mw)
        return false;
    const QString letter = m.captured(1);
    const QString id = m.captured(2);

    // Nothing changes unless the thing exists.
    if (letter == TextLetter) {
        abstractItem *item = mw->mdlOutline ? mw->mdlOutline->getItemByID(id) : nullptr;
        if (!item || item == mw->mdlOutline->rootItem)
            return false;
        mw->tabMain->setCurrentIndex(MainWindow::TabRedac);
        // The editor area opens the item in a tab of its own.
        if (QObject *editor = mw->findChild<QObject *>(QStringLiteral("mainEditor")))
            QMetaObject::invokeMethod(editor, "setCurrentModelIndex", Q_ARG(QModelIndex, item->index()),
                                      Q_ARG(bool, true));
        return true;
    }
    if (letter == CharacterLetter) {
        if (!mw->mdlCharacter->getCharacterByID(id))
            return false;
        mw->tabMain->setCurrentIndex(MainWindow::TabPersos);
        characterPanel::selectCharacter(mw, id);
        return true;
    }
    if (letter == PlotLetter) {
        if (!mw->mdlPlots->getIndexFromID(id).isValid())
            return false;
        mw->tabMain->setCurrentIndex(MainWindow::TabPlots);
        plotPanel::selectPlot(mw, id);
        return true;
    }
    if (letter == WorldLetter) {
        if (!mw->mdlWorld->itemByID(id))
            return false;
        mw->tabMain->setCurrentIndex(MainWindow::TabWorld);
        worldPanel::selectEntry(mw, id);
        return true;
    }
    return false;
}

} // namespace references
