/*
 * generate is the entry point. It seeds one random and calls the fill functions in order, and each
 * appends to its own model. Characters and the outline draw from the same generator, so changing
 * the order of those calls, or how many draws one of them makes, changes every text produced after
 * it. Plots refer to characters only by index strings. Scenes refer to labels and statuses by the
 * row numbers fillLists creates after its blank first row.
 */
#pragma once
// Builds a project of a chosen size in a projectModels set, deterministically:
// general information and summaries, labels and statuses, characters with
// infos, plots with characters and steps, a world tree and an outline of
// folders and texts. Used by the storage tests and the benchmarks.

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/Character.h"
#include "core/models/CharacterInfo.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/worldModel.h"

#include <QStandardItemModel>
#include <QStringList>

namespace projectGenerator {

// With the defaults the outline has 100 chapters of 20 texts each, 2000 texts of 500 words.
struct size {
    int chapters = 100;
    int textsPerChapter = 20;
    int wordsPerText = 500;
    int characters = 20;
    int plots = 10;
    int worldEntries = 50;
};

// A small fast generator, so that the same seed always gives the same project.
class random
{
public:
    // A zero seed is replaced by 1, because the xorshift steps map a state of 0 to 0 forever.
    explicit random(quint32 seed) : m_state(seed ? seed : 1) {}
    quint32 next()
    {
        // A 32-bit xorshift with shifts 13, 17 and 5; a nonzero state never becomes zero.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Returns 0 to n - 1 by remainder; n must be positive.
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint32 m_state;
};

inline const QStringList &vocabulary()
{
    // Built once on the first call and shared after that. The string is split on single spaces, so
    // no entry is empty.
    static const QStringList words = QStringLiteral(
        "the a of and to in she he was that it her his with as on for at by had from they were "
        "harbour night rain letter window river stone light voice silence road morning city "
        "walked turned looked waited whispered remembered opened followed answered carried "
        "old quiet bright cold narrow distant heavy strange gentle broken "
        "Mira Tavi Holt captain lantern ship tower garden bridge market door")
                                         .split(QLatin1Char(' '));
    return words;
}

// About `words` words in paragraphs of 40 to 120 words, sentences of 5 to 20.
inline QString text(random &rng, int words)
{
    const QStringList &v = vocabulary();
    QString out;
    out.reserve(words * 7);
    // below(80) gives 0 to 79 and below(15) gives 0 to 14, so paragraphs run 40 to 119 words and
    // sentences 5 to 19.
    int paragraph = 40 + rng.below(80);
    int sentence = 5 + rng.below(15);
    bool capital = true;
    for (int w = 0; w < words; ++w) {
        QString word = v.at(rng.below(v.size()));
        if (capital)
            word[0] = word.at(0).toUpper();
        out += word;
        capital = false;
        if (--sentence == 0) {
            out += QLatin1Char('.');
            sentence = 5 + rng.below(15);
            capital = true;
        }
        // A paragraph break takes the place of the space, and nothing is added after the last
        // word. The text ends with a full stop only when a sentence count reaches zero exactly on
        // the last word. For example, three words with a sentence length of 5 give "The a of\n".
        if (--paragraph == 0 && w + 1 < words) {
            out += QLatin1String("\n\n");
            paragraph = 40 + rng.below(80);
            continue;
        }
        if (w + 1 < words)
            out += QLatin1Char(' ');
    }
    return out + QLatin1Char('\n');
}

inline void fillFlatData(projectModels *m)
{
    QList<QStandardItem *> info;
    for (const char *s : {"The Harbour Lights", "A novel", "Coastline", "1", "Literary fiction", "CC BY 4.0",
                          "Ann Writer", "ann@example.org"})
        info << new QStandardItem(QString::fromUtf8(s));
    // Row 0 holds the general information and row 1 the summaries, one value per column.
    m->mdlFlatData->appendRow(info);
    QList<QStandardItem *> summary;
    for (const char *s : {"A town by the sea.", "Mira waits for a ship that never comes.",
                          "Mira waits.\n\nThen she leaves.", "One page.", "The full summary."})
        summary << new QStandardItem(QString::fromUtf8(s));
    m->mdlFlatData->appendRow(summary);
}

inline void fillLists(projectModels *m)
{
    // Both lists begin with a blank row, so the four named entries sit at rows 1 to 4, the values
    // fillOutline gives scenes.
    m->mdlLabels->appendRow(new QStandardItem(QString()));
    const QList<QPair<QString, QString>> labels{
        {QStringLiteral("Main"), QStringLiteral("#ff0000")},
        {QStringLiteral("Secondary"), QStringLiteral("#00aa00")},
        {QStringLiteral("Idea"), QStringLiteral("#ffff00")},
        {QStringLiteral("A label much longer than twenty"), QStringLiteral("#123456")}};
    for (const auto &l : labels) {
        auto *item = new QStandardItem(l.first);
        item->setIcon(iconFromColorString(l.second));
        m->mdlLabels->appendRow(item);
    }
    m->mdlStatus->appendRow(new QStandardItem(QString()));
    for (const char *s : {"TODO", "First draft", "Second draft", "Final"})
        m->mdlStatus->appendRow(new QStandardItem(QString::fromUtf8(s)));
}

inline void fillCharacters(projectModels *m, random &rng, int count)
{
    for (int i = 0; i < count; ++i) {
        characterModel::Character *c = m->mdlCharacter->addCharacter();
        c->setData(Character::name, QStringLiteral("Person %1").arg(i));
        // Importance cycles through 0, 1 and 2. The motivation and the full summary each take
        // draws from rng, so the number of characters shifts every later outline text.
        c->setData(Character::importance, QString::number(i % 3));
        c->setData(Character::motivation, text(rng, 12).trimmed());
        c->setData(Character::goal, QStringLiteral("To find the ship"));
        c->setData(Character::summaryFull, text(rng, 60).trimmed());
        c->setData(Character::notes, QStringLiteral("First line\n\nThird line"));
        // Each character's colour is a step from grey, padded to six hex digits. For example, i =
        // 2 gives 0x808080 + 0x060A0E = "#868a8e".
        c->setColor(QColor(QStringLiteral("#%1").arg(0x808080 + i * 0x030507, 6, 16, QLatin1Char('0'))));
        c->infos.append(CharacterInfo(c, QStringLiteral("Age"), QString::number(20 + i)));
        c->infos.append(CharacterInfo(c, QStringLiteral("Eyes"), QStringLiteral("grey")));
    }
}

inline void fillPlots(projectModels *m, int count, int characters)
{
    for (int p = 0; p < count; ++p) {
        const QModelIndex plot = m->mdlPlots->addPlot();
        m->mdlPlots->setData(plot, QStringLiteral("Plot %1").arg(p));
        m->mdlPlots->setData(plot.siblingAtColumn(Plot::description), QStringLiteral("What happens in plot %1").arg(p));
        // Each plot gets up to three characters by index, rotating and wrapping: with 10
        // characters, plot 2 gets 2, 3, 4 and plot 9 gets 9, 0, 1.
        for (int c = 0; c < qMin(3, characters); ++c)
            m->mdlPlots->addPlotPerso(plot, QString::number((p + c) % characters));
        for (int s = 0; s < 3; ++s) {
            const QModelIndex step = m->mdlPlots->addSubPlot(plot);
            m->mdlPlots->setData(step, QStringLiteral("Step %1").arg(s));
            m->mdlPlots->setData(step.siblingAtColumn(PlotStep::summary), QStringLiteral("Summary %1.%2").arg(p).arg(s));
        }
    }
}

inline void fillWorld(projectModels *m, int count)
{
    QStandardItem *category = nullptr;
    for (int i = 0; i < count; ++i) {
        // The first entry and every tenth one go to the root and become the current category, and
        // the nine after each go under it. For example, 25 entries give roots 0, 10 and 20.
        QStandardItem *parent = (i % 10 == 0 || !category) ? m->mdlWorld->invisibleRootItem() : category;
        QStandardItem *item = m->mdlWorld->addItem(QStringLiteral("Entry %1").arg(i), parent);
        m->mdlWorld->setData(item->index().siblingAtColumn(World::description), QStringLiteral("About entry %1").arg(i));
        if (i % 10 == 0)
            category = item;
    }
}

inline void fillOutline(projectModels *m, random &rng, const size &s)
{
    abstractItem *root = m->mdlOutline->rootItem;
    for (int c = 0; c < s.chapters; ++c) {
        auto *chapter = new outlineItem(m->mdlOutline, QStringLiteral("Chapter %1").arg(c + 1),
                                        QStringLiteral("folder"), QString(), root);
        chapter->setData(Outline::summarySentence, QStringLiteral("What chapter %1 is about.").arg(c + 1));
        for (int t = 0; t < s.textsPerChapter; ++t) {
            auto *scene = new outlineItem(m->mdlOutline, QStringLiteral("Scene %1").arg(t + 1),
                                          QStringLiteral("md"), QString(), chapter);
            // POV cycles over character indices, and qMax keeps the remainder defined when there
            // are no characters. Label and status cycle 1 to 4, so t = 5 gives 2.
            scene->setData(Outline::POV, QString::number(t % qMax(1, s.characters)));
            scene->setData(Outline::label, QString::number(1 + t % 4));
            scene->setData(Outline::status, QString::number(1 + t % 4));
            scene->setData(Outline::summarySentence, QStringLiteral("Scene %1 of chapter %2.").arg(t + 1).arg(c + 1));
            scene->setData(Outline::notes, QStringLiteral("A note\non two lines"));
            // The goal equals the number of words asked of text for this scene.
            scene->setData(Outline::setGoal, s.wordsPerText);
            scene->setData(Outline::text, text(rng, s.wordsPerText));
        }
    }
}

// Fills empty models (after projectModels::createEmpty) with a project of the given size.
inline void generate(projectModels *m, const size &s = size(), quint32 seed = 7)
{
    // Flat data, lists, plots and world take no draws; only characters and the outline consume
    // rng, in that order.
    random rng(seed);
    fillFlatData(m);
    fillLists(m);
    fillCharacters(m, rng, s.characters);
    // qMax(1, ...) keeps the remainder in fillPlots defined when the size asks for no characters.
    fillPlots(m, s.plots, qMax(1, s.characters));
    fillWorld(m, s.worldEntries);
    fillOutline(m, rng, s);
}

} // namespace projectGenerator
