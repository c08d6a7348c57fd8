// Writes the demo project "The Salt Archive" that the welcome screen lists
// under "Demo projects". The project is built in the models and saved by the
// program's own storage code, so it is always in the current format:
//
//   make_demo [output.tvr]
//
// Without an argument it writes sample-projects/The Salt Archive.tvr below
// the source folder. Everything is fixed (IDs, colours, revision times) so
// that two runs give the same project.

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/storage/projectStorage.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"

#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QStandardItemModel>
#include <QTextStream>

#include <cstdio>

namespace {

// Characters, by ID.
const QString maren = QStringLiteral("0");
// fillPlots and fillOutline use these strings as character IDs for plots and POV values; they
// follow the order of the four entries in fillCharacters.
const QString oskar = QStringLiteral("1");
const QString ines = QStringLiteral("2");
const QString tidewarden = QStringLiteral("3");

// Rows of the default label and status lists.
enum label { noLabel = 0, idea, note, chapterLabel, scene, research };
enum status { noStatus = 0, todo, firstDraft, secondDraft, finalDraft };

// A fixed moment (1 March 2024, 09:00 UTC) for the revisions.
const qint64 draftTime = 1709283600;

// Fills a table of two rows: row 0 holds eight general-information cells and row 1 holds five
// summary texts of growing length. The two rows get vertical header labels.
void fillFlatData(QStandardItemModel *flat)
{
    flat->setRowCount(2);
    flat->setColumnCount(8);
    const QStringList info{
        QStringLiteral("The Salt Archive"),
        QStringLiteral("A short story to try Narrix with"),
        QStringLiteral("Narrix demo projects"),
        QStringLiteral("1"),
        QStringLiteral("Fantasy, short fiction"),
        QStringLiteral("CC0 1.0: use, change and share it freely"),
        QStringLiteral("The Narrix developers"),
        QString(),
    };
    // Creates an item for each of the eight columns of row 0, including the empty last one, so
    // every cell of that row has an item.
    for (int c = 0; c < info.size(); ++c)
        flat->setItem(0, c, new QStandardItem(info.at(c)));

    const QStringList summaries{
        QStringLiteral("What if the sea gave back every letter ever lost at sea, and one of them was addressed "
                       "to you, in your own hand?"),
        QStringLiteral("An apprentice archivist finds a letter she has no memory of writing, warning her not to "
                       "let the town close the archive of lost letters, and decides to answer it."),
        QStringLiteral(
            "In the harbour town of Saltmere the night tide brings back every letter ever lost at sea, and the "
            "Salt Archive dries, reads and files them. Maren Tollis, its apprentice, finds one addressed to her in "
            "her own handwriting: *Don't let them close the Archive before the spring tide.* The council votes to "
            "close it at the equinox. On the storm night before the vote takes effect Maren goes down into the "
            "flooded stacks and finds hundreds of letters people wrote to themselves, all filed, none delivered. "
            "She answers her own letter, sends the reply to sea, and begins to deliver the rest."),
        QStringLiteral(
            "**Part One, The Letter.** Saltmere lives by the tide. Every night the water rises through the grates "
            "of the Salt Archive and leaves the letters the sea has carried, some of them a century old. Maren "
            "Tollis sorts them at dawn under the three rules of the old keeper, Oskar Vell: a letter is filed, "
            "never answered; read for its address, never for its words; and nothing leaves except by the front "
            "door. One morning she finds an envelope addressed to herself, in her own handwriting, aged by years "
            "in the water. She does not open it, but through the paper she reads one line: *Don't let them close "
            "the Archive before the spring tide.* Her friend Ines, the ferry pilot, tells her the council is about "
            "to cut the Archive from the spring budget.\n\n"
            "**Part Two, The Reply.** The council votes seven to two to close the Archive and return the letters "
            "to the sea. On the storm night before the equinox Maren takes the key to the lowest cabinets and "
            "finds hundreds of letters written by people to themselves, warnings and wishes that were filed and "
            "never delivered. At dawn she answers her own letter, promising to read them all and deliver what she "
            "can. With Oskar and Ines she sends the reply to sea from the end of the Long Pier, and opens a new "
            "ledger with a column headed *Delivered*."),
        QStringLiteral(
            "The full summary grows here as the book grows: scene by scene, with what each character wants and "
            "what stands in the way. The one-page summary above is its starting point."),
    };
    // Only columns 0 to 4 of row 1 get items; columns 5 to 7 are left without one.
    for (int c = 0; c < summaries.size(); ++c)
        flat->setItem(1, c, new QStandardItem(summaries.at(c)));
    flat->setVerticalHeaderLabels({QStringLiteral("General info"), QStringLiteral("Summary")});
}

void fillLabelsAndStatus(QStandardItemModel *labels, QStandardItemModel *statuses)
{
    // The first row has an empty text and a transparent icon, so that row 0 matches noLabel, and
    // the rows appended after it line up with the label enum.
    labels->appendRow(new QStandardItem(iconFromColor(Qt::transparent), QString()));
    const QList<std::pair<QString, QColor>> rows{
        {QStringLiteral("Idea"), QColor(Qt::yellow)},   {QStringLiteral("Note"), QColor(Qt::green)},
        {QStringLiteral("Chapter"), QColor(Qt::blue)},  {QStringLiteral("Scene"), QColor(Qt::red)},
        {QStringLiteral("Research"), QColor(Qt::cyan)},
    };
    for (const auto &[text, color] : rows)
        labels->appendRow(new QStandardItem(iconFromColor(color), text));
    // The first status is an empty string, which matches noStatus; the other four follow the order
    // of the status enum.
    for (const QString &s : {QString(), QStringLiteral("TODO"), QStringLiteral("First draft"),
                             QStringLiteral("Second draft"), QStringLiteral("Final")})
        statuses->appendRow(new QStandardItem(s));
}

// One character as written in fillCharacters.
struct characterData {
    QString name;
    QString importance;
    QColor color;
    // Each entry must give all eight fields in this order, because fillCharacters pairs
    // fields.at(k) with the k-th column of its list; empty strings leave that column unset.
    QStringList fields; // motivation, goal, conflict, epiphany, sentence, paragraph, full, notes
    // Pairs of description and value, each added as one line of character information.
    QList<std::pair<QString, QString>> infos;
};

// Adds the four characters in order and fills each one through the model's setData, so each value
// goes through the same path as an edit made in the program.
void fillCharacters(characterModel *model)
{
    const QList<characterData> characters{
        {QStringLiteral("Maren Tollis"),
         QStringLiteral("2"),
         QColor(QStringLiteral("#2e86c1")),
         {QStringLiteral("She believes a letter is a promise that someone will be told."),
          QStringLiteral("Keep the Archive open past the spring tide."),
          QStringLiteral("The rules she was taught forbid her to read or answer the letters."),
          QStringLiteral("The Archive was never meant only to keep letters, but to deliver them."),
          QStringLiteral("An apprentice archivist who receives a letter from herself."),
          QStringLiteral("Seventeen, careful, and better with tide tables than with people. She has worked at "
                         "the Archive for two years and has never broken one of Oskar's rules."),
          QStringLiteral("Maren grew up on Harbour Row. Her grandmother worked the drying racks before her. She "
                         "talks to the letters when she is alone, reading the addresses aloud."),
          QStringLiteral("Her looped M and leaning T matter: they are how she knows the letter is hers.")},
         {{QStringLiteral("Age"), QStringLiteral("17")},
          {QStringLiteral("Occupation"), QStringLiteral("Apprentice at the Salt Archive")},
          {QStringLiteral("Likes"), QStringLiteral("Tide tables, mint tea, the hour before dawn")}}},
        {QStringLiteral("Oskar Vell"),
         QStringLiteral("2"),
         QColor(QStringLiteral("#7d6608")),
         {QStringLiteral("He wants the letters to be safe, and thinks safe means unread."),
          QStringLiteral("Keep the Archive going the way it has always gone."),
          QStringLiteral("The council sees no use in an archive nobody reads."),
          QStringLiteral("His rules kept the letters dry, and kept them from anyone who waited for them."),
          QStringLiteral("The old keeper of the Archive and of its three rules."),
          QStringLiteral("Keeper for thirty-one years. Precise, tired, kinder than he lets anyone see. He "
                         "cleans his spectacles when he is afraid."),
          QStringLiteral("Oskar came to Saltmere as a young clerk and never left. He has never told anyone why "
                         "he wrote the three rules."),
          QStringLiteral("Give him one moment of breaking his own rule two, near the end.")},
         {{QStringLiteral("Age"), QStringLiteral("68")},
          {QStringLiteral("Habit"), QStringLiteral("Cleans his spectacles when frightened")}}},
        {QStringLiteral("Ines Harrow"),
         QStringLiteral("1"),
         QColor(QStringLiteral("#c0392b")),
         {QStringLiteral("She wants the town to look forward, not at its wet paper."),
          QStringLiteral("Get through the spring without losing her friend."),
          QStringLiteral("Her mother sits on the council that wants to close the Archive."),
          QStringLiteral("Some things are worth keeping even if nobody can say what they are for."),
          QStringLiteral("A ferry pilot, Maren's friend, and the Archive's loudest critic."),
          QStringLiteral("Ines steers the ferries between the Teeth. Blunt and brave, she says what everyone "
                         "else only thinks."),
          QString(),
          QString()},
         {{QStringLiteral("Occupation"), QStringLiteral("Ferry pilot")},
          {QStringLiteral("Mother"), QStringLiteral("Councillor Harrow, one of the two votes to keep the Archive")}}},
        {QStringLiteral("The Tidewarden"),
         QStringLiteral("0"),
         QColor(QStringLiteral("#148f77")),
         {QString(), QString(), QString(), QString(),
          QStringLiteral("A figure of harbour stories, said to choose which letters the sea returns."),
          QString(), QString(),
          QStringLiteral("Never seen on the page. Use only in what people say.")},
         {{QStringLiteral("Status"), QStringLiteral("Legend")}}},
    };

    for (const characterData &data : characters) {
        characterModel::Character *c = model->addCharacter();
        // The new character's row is taken to be the last one, which is why the row is read from
        // count() right after addCharacter.
        const int row = model->count() - 1;
        model->setData(model->index(row, Character::name), data.name);
        model->setData(model->index(row, Character::importance), data.importance);
        const QList<int> columns{Character::motivation, Character::goal,        Character::conflict,
                                 Character::epiphany,   Character::summarySentence, Character::summaryPara,
                                 Character::summaryFull, Character::notes};
        for (int k = 0; k < columns.size(); ++k) {
            // Empty fields are skipped, so those columns stay unset instead of being set to an
            // empty string.
            if (!data.fields.at(k).isEmpty())
                model->setData(model->index(row, columns.at(k)), data.fields.at(k));
        }
        // The colour is set on the character object returned by addCharacter, not through a model
        // column.
        c->setColor(data.color);
        // Information lines are attached by character ID, in the order given in infos.
        for (const auto &[description, value] : data.infos)
            model->addCharacterInfo(c->ID(), description, value);
    }
}

// One step of a plot: its name, a short chapter reference in meta and a summary.
struct stepData {
    QString name;
    QString meta;
    QString summary;
};

// Creates a plot row and fills its fields through setData, except the summary, which is set by
// putting a new item into that cell. Then it links the given character IDs and adds one sub-plot
// per step, filling each step through columns next to the index addSubPlot returns.
void addPlot(plotModel *model, const QString &name, const QString &importance, const QStringList &characters,
             const QString &description, const QString &result, const QString &summary,
             const QList<stepData> &steps)
{
    const QModelIndex plot = model->addPlot();
    const int row = plot.row();
    model->setData(model->index(row, Plot::name), name);
    model->setData(model->index(row, Plot::importance), importance);
    model->setData(model->index(row, Plot::description), description);
    model->setData(model->index(row, Plot::result), result);
    model->setItem(row, Plot::summary, new QStandardItem(summary));
    for (const QString &ID : characters)
        model->addPlotPerso(plot, ID);
    for (const stepData &step : steps) {
        const QModelIndex s = model->addSubPlot(plot);
        model->setData(s.siblingAtColumn(PlotStep::name), step.name);
        model->setData(s.siblingAtColumn(PlotStep::meta), step.meta);
        model->setData(s.siblingAtColumn(PlotStep::summary), step.summary);
    }
}

void fillPlots(plotModel *model)
{
    // Two plots are made: the first links the first two character IDs and has four steps, the
    // second links the second and third IDs and has three steps. Importance is written as the
    // strings "2" and "1".
    addPlot(model, QStringLiteral("The letter from herself"), QStringLiteral("2"), {maren, oskar},
            QStringLiteral("Maren receives a letter she has no memory of writing and must decide whether to keep "
                           "the Archive's rules or answer it."),
            QStringLiteral("She answers it, and the Archive starts delivering letters instead of only filing them."),
            QStringLiteral("A letter arrives, a rule is kept, then broken, and a reply goes out on the tide."),
            {{QStringLiteral("The letter arrives"), QStringLiteral("Ch. 1"),
              QStringLiteral("Maren finds the envelope with her own name on it under the Merrow letters.")},
             {QStringLiteral("Rule two"), QStringLiteral("Ch. 2"),
              QStringLiteral("She reads only what shows through the paper: don't let them close the Archive.")},
             {QStringLiteral("The stacks"), QStringLiteral("Ch. 3"),
              QStringLiteral("Under the waterline she finds the letters people wrote to themselves.")},
             {QStringLiteral("The reply"), QStringLiteral("Ch. 4"),
              QStringLiteral("She writes back and sends the answer to sea.")}});
    addPlot(model, QStringLiteral("Closing the Archive"), QStringLiteral("1"), {oskar, ines},
            QStringLiteral("The council wants to stop paying for an archive nobody reads."),
            QStringLiteral("The vote is lost, but the new ledger gives the Archive a use the town can see."),
            QStringLiteral("Money, a vote, and what a town decides to keep."),
            {{QStringLiteral("The budget"), QStringLiteral("Ch. 2"),
              QStringLiteral("Ines warns Maren that the Archive is not in the spring budget.")},
             {QStringLiteral("The vote"), QStringLiteral("Ch. 3"),
              QStringLiteral("Seven to two: the Archive closes at the equinox.")},
             {QStringLiteral("A new ledger"), QStringLiteral("Ch. 4"),
              QStringLiteral("Addresses copied, a column headed Delivered.")}});
}

// Adds a world item under parent, or at the top level when parent is null. Empty texts are
// skipped, so only the columns given here are set. The item is returned so that child items can be
// added below it.
QStandardItem *addWorld(worldModel *model, QStandardItem *parent, const QString &name,
                        const QString &description = QString(), const QString &passion = QString(),
                        const QString &conflict = QString())
{
    QStandardItem *item = model->addItem(name, parent ? parent : model->invisibleRootItem());
    const QModelIndex index = item->index();
    if (!description.isEmpty())
        model->setData(index.siblingAtColumn(World::description), description);
    if (!passion.isEmpty())
        model->setData(index.siblingAtColumn(World::passion), passion);
    if (!conflict.isEmpty())
        model->setData(index.siblingAtColumn(World::conflict), conflict);
    return item;
}

void fillWorld(worldModel *model)
{
    // Three top-level groups are made, each with its entries added as children.
    QStandardItem *places = addWorld(model, nullptr, QStringLiteral("Places"));
    addWorld(model, places, QStringLiteral("Saltmere"),
             QStringLiteral("A harbour town of slate roofs and steep lanes, sheltered from the open sea by the "
                            "reef called the Teeth."),
             QStringLiteral("Its people love the sea and do not trust it."),
             QStringLiteral("The fishing is poor and the council counts every coin."));
    addWorld(model, places, QStringLiteral("The Salt Archive"),
             QStringLiteral("A stone building on the quay whose cellars lie below the waterline. Every night the "
                            "tide comes up through the grates of the sorting hall and leaves the letters it "
                            "carried."),
             QStringLiteral("Keeping every word that was ever meant to arrive."),
             QStringLiteral("It costs money and, as far as the council can see, does nothing."));
    addWorld(model, places, QStringLiteral("The Long Pier"),
             QStringLiteral("Wooden, two hundred paces long, with the ferry steps at its end."));
    addWorld(model, places, QStringLiteral("The Teeth"),
             QStringLiteral("The reef outside the harbour where the Merrow went down."),
             QString(), QStringLiteral("Only the ferry pilots know the way through."));

    QStandardItem *customs = addWorld(model, nullptr, QStringLiteral("Customs"));
    addWorld(model, customs, QStringLiteral("Letter Day"),
             QStringLiteral("Once a year the Archive opens its front door and reads the claimed letters aloud "
                            "on the quay. In recent years there has been little to read."));

    QStandardItem *magic = addWorld(model, nullptr, QStringLiteral("The returning tide"));
    addWorld(model, magic, QStringLiteral("Rules"),
             QStringLiteral("Whatever is written and lost at sea comes back to Saltmere, sooner or later. Nobody "
                            "knows how long the sea keeps a letter, or how it chooses."),
             QStringLiteral("The hope that every message finds its reader."),
             QStringLiteral("A letter can come back before it was sent."));
}

// Creates an outline item of type "folder" and passes parent to its constructor; no separate
// append call is made here.
outlineItem *addFolder(outlineModel *model, abstractItem *parent, const QString &title)
{
    return new outlineItem(model, title, QStringLiteral("folder"), QString(), parent);
}

// One scene, listed in the order the brace lists in fillOutline use: title, POV, label, status,
// goal, compile, sentence, full summary, notes, text, draft. For example {title, maren, scene,
// secondDraft, 500, true, ...} gives POV "0", label row 4, status row 3 and a goal of 500.
struct sceneData {
    QString title;
    QString POV;
    int label = noLabel;
    int status = noStatus;
    int goal = 0;
    bool compile = true;
    QString sentence;
    QString full;
    QString notes;
    QString text;
    // An earlier draft, kept as a revision.
    QString draft;
};

// Creates an "md" item under parent and sets only the fields that differ from their defaults, so
// an empty string, a zero goal or noLabel/noStatus leave that column unset.
outlineItem *addScene(outlineModel *model, abstractItem *parent, const sceneData &s)
{
    auto *item = new outlineItem(model, s.title, QStringLiteral("md"), QString(), parent);
    // The earlier draft is stored as a revision at the fixed draftTime before the current text is
    // set, so the item ends with the later text and one older revision. Only the first scene has a
    // draft.
    if (!s.draft.isEmpty())
        item->appendRevision(draftTime, s.draft);
    item->setData(Outline::text, s.text);
    if (!s.POV.isEmpty())
        item->setData(Outline::POV, s.POV);
    // Label and status are stored as the row number in string form, e.g. scene becomes "4".
    if (s.label != noLabel)
        item->setData(Outline::label, QString::number(s.label));
    if (s.status != noStatus)
        item->setData(Outline::status, QString::number(s.status));
    // A goal of 0 sets no goal; the two scenes in the notes folder use this.
    if (s.goal)
        item->setData(Outline::setGoal, s.goal);
    // The compile flag is only written when it is false, which only the "Alternate opening" scene
    // does.
    if (!s.compile)
        item->setData(Outline::compile, 0);
    if (!s.sentence.isEmpty())
        item->setData(Outline::summarySentence, s.sentence);
    if (!s.full.isEmpty())
        item->setData(Outline::summaryFull, s.full);
    if (!s.notes.isEmpty())
        item->setData(Outline::notes, s.notes);
    return item;
}

// Builds the manuscript tree under the model's root item: two parts, each with two folders of two
// scenes, and a folder of notes kept out of the manuscript.
void fillOutline(outlineModel *model)
{
    abstractItem *root = model->rootItem;

    outlineItem *partOne = addFolder(model, root, QStringLiteral("Part One: The Letter"));
    partOne->setData(Outline::summarySentence, QStringLiteral("The sea returns a letter Maren never wrote."));
    // Folders also get a label row, here chapterLabel ("Chapter").
    partOne->setData(Outline::label, QString::number(chapterLabel));

    outlineItem *lowTide = addFolder(model, partOne, QStringLiteral("Low Tide"));
    lowTide->setData(Outline::summarySentence, QStringLiteral("A morning at the Archive, and what the tide left."));
    addScene(model, lowTide,
             {QStringLiteral("The archive at dawn"), maren, scene, secondDraft, 500, true,
              QStringLiteral("Maren sorts the night's letters and finds one addressed to her."),
              QStringLiteral("We meet the Archive through its smell and its cold, and learn what it does: the sea "
                             "returns lost letters, and the Archive dries and files them. The scene ends on the "
                             "envelope."),
              QStringLiteral("Keep the opening slow; the envelope is the only surprise.\n\nThe Archive itself is "
                             "described in {W:2:The Salt Archive}."),
              QStringLiteral(
                  "The Salt Archive opened an hour before the tide turned, because that was when the sea gave "
                  "things back.\n\n"
                  "Maren Tollis unlocked the iron gate with the key she still wasn't allowed to keep, and the smell "
                  "met her at once: brine, old paper, the cold mineral breath of the stone stairs. Down in the "
                  "sorting hall the long tables were already wet. Overnight the water had come up through the "
                  "grates, as it did every night, and left what it had carried.\n\n"
                  "Letters. Hundreds of them, folded and swollen, some in bottles, some bare, some tied with string "
                  "that had not been string for a century. Every letter ever lost at sea came back to Saltmere "
                  "sooner or later. Nobody knew why. The Archive's job was not to know why. The Archive's job was to "
                  "dry them, read the addresses, and file them.\n\n"
                  "She pulled on her gloves and began with the nearest table. *Mrs. A. Penhallow, Harbour Row.* "
                  "Dead forty years. *To whoever finds this.* Those went in the grey drawers. *Captain R. Oyelaran, "
                  "aboard the Merrow.* The Merrow had gone down off the Teeth in her grandmother's time.\n\n"
                  "By the time the bells rang six she had filled two trays, and her hands had stopped shaking from "
                  "the cold. That was when she saw the envelope with her own name on it.\n"),
              QStringLiteral("The Archive opened at dawn. Maren went down to the sorting hall, where the letters "
                             "were waiting on the wet tables.\n")});
    addScene(model, lowTide,
             {QStringLiteral("Oskar's rules"), oskar, scene, firstDraft, 500, true,
              QStringLiteral("Oskar tells Maren to file the letter and not to read it."),
              QStringLiteral("The three rules of the Archive, and the first sign that Oskar is afraid."),
              QStringLiteral("{C:1:Oskar Vell} cleans his spectacles: the reader should notice."),
              QStringLiteral(
                  "Oskar Vell had kept the Archive for thirty-one years, and he had three rules, which he recited "
                  "to every apprentice on their first morning and to Maren on most mornings since.\n\n"
                  "1. A letter is filed, never answered.\n"
                  "2. A letter is read for its address, never for its words.\n"
                  "3. Nothing leaves the Archive except by the front door, in daylight, with a receipt.\n\n"
                  "He was standing at the top of the stairs when she came up with the envelope held flat on both "
                  "palms, like something that might spill.\n\n"
                  "\"It's mine,\" she said.\n\n"
                  "\"It's the sea's,\" Oskar said. \"Then it's ours. Then, if the council agrees, it's whoever it "
                  "was written to.\" He looked at the handwriting and said nothing for a long moment. \"Where did "
                  "you find it?\"\n\n"
                  "\"Table three. Under the Merrow letters.\"\n\n"
                  "He took off his spectacles and cleaned them on his sleeve, which was how Maren knew he was "
                  "frightened. \"File it,\" he said. \"Grey drawer. And Maren: rule two.\"\n"),
              QString()});

    outlineItem *addressed = addFolder(model, partOne, QStringLiteral("Addressed to Maren"));
    addressed->setData(Outline::summarySentence, QStringLiteral("A warning through the paper, and a vote coming."));
    addScene(model, addressed,
             {QStringLiteral("A letter in her own hand"), maren, idea, firstDraft, 500, true,
              QStringLiteral("Maren keeps rule two, almost, and reads one line through the paper."),
              QStringLiteral("The handwriting is hers. The line she reads sets the clock: the spring tide."),
              QString(),
              QStringLiteral(
                  "She lasted until noon.\n\n"
                  "The envelope was dry by then, stiff as a biscuit. *Maren Tollis, the Salt Archive, Saltmere.* "
                  "Her handwriting, unmistakably: the looped M she had practised at nine because she thought it "
                  "looked grown-up, the T that leaned like a mast in wind. But the ink was brown with age, and the "
                  "paper had the soft, furred edges of something that had been in the water for years.\n\n"
                  "She had never written to herself. She had never sent a letter to sea in her life.\n\n"
                  "Rule two, Oskar had said. Read it for the address. She had read the address. She had read it "
                  "forty times.\n\n"
                  "In the end she did not open it. She held it up to the lamp instead, and through the paper, "
                  "backwards, she could make out one line written larger than the rest:\n\n"
                  "> Don't let them close the Archive before the spring tide.\n"),
              QString()});
    addScene(model, addressed,
             {QStringLiteral("Ines at the pier"), ines, scene, todo, 500, true,
              QStringLiteral("Ines tells Maren that the council will cut the Archive from the budget."),
              QStringLiteral("Friendship and disagreement at the end of the Long Pier; the equinox falls three "
                             "days before the spring tide."),
              QStringLiteral("Ines should be right about the Archive, as far as anyone can see."),
              QStringLiteral(
                  "Ines Harrow piloted the ferries in and out between the Teeth, and she had opinions about "
                  "everything, including the Archive.\n\n"
                  "\"It's a museum for wet paper,\" she said. They were sitting on the end of the Long Pier with "
                  "their legs over the drop, sharing a paper cone of fried whitebait. \"The council's right. Nobody "
                  "reads them.\"\n\n"
                  "\"That's the point. Nobody's supposed to read them.\"\n\n"
                  "\"Then why keep them?\"\n\n"
                  "Maren had had an answer for that once. Something about promises, and how a letter was a promise "
                  "that someone would be told. It sounded thinner out here, in the wind.\n\n"
                  "\"They're voting on the spring budget,\" Ines said, more gently. \"My mother's on the council. If "
                  "the Archive isn't in it, it closes at the equinox.\"\n\n"
                  "The spring tide fell three days after the equinox. Maren counted it twice on her fingers to be "
                  "sure.\n"),
              QString()});

    outlineItem *partTwo = addFolder(model, root, QStringLiteral("Part Two: The Reply"));
    partTwo->setData(Outline::summarySentence, QStringLiteral("Maren answers, and the Archive changes."));
    partTwo->setData(Outline::label, QString::number(chapterLabel));
    // A goal of its own, instead of the sum of its scenes.
    partTwo->setData(Outline::setGoal, 2500);

    outlineItem *storm = addFolder(model, partTwo, QStringLiteral("Storm Night"));
    addScene(model, storm,
             {QStringLiteral("The council's decision"), oskar, scene, firstDraft, 500, true,
              QStringLiteral("The council votes seven to two to close the Archive."),
              QStringLiteral("Oskar's speech fails. Ines's mother votes to keep the Archive."),
              QString(),
              QStringLiteral(
                  "The council met in the Customs House, where the roof leaked onto the second row of benches, so "
                  "everyone sat at the back.\n\n"
                  "Oskar spoke for eleven minutes. He had written it out and he read it badly, and when he sat down "
                  "nobody said anything except the treasurer, who asked how many letters had been claimed in the "
                  "last ten years.\n\n"
                  "\"Four,\" Oskar said.\n\n"
                  "The vote was seven to two. The Archive would close at the equinox; the letters would be "
                  "*returned to the sea from which they came*, which was the kind of phrase councils used when they "
                  "meant *burned*.\n\n"
                  "Ines's mother was one of the two. Oskar did not know that until later, and when he found out he "
                  "sat for a while in the empty sorting hall, listening to the water come up through the grates.\n"),
              QString()});
    addScene(model, storm,
             {QStringLiteral("Into the stacks"), maren, research, secondDraft, 500, true,
              QStringLiteral("Maren goes down to the oldest letters and finds the ones people wrote to themselves."),
              QStringLiteral("The dark below the waterline; the filing system; the letters never delivered."),
              QString(),
              QStringLiteral(
                  "The storm came in the night before the equinox, and Maren went down into the stacks with a lamp "
                  "and the grey drawer key she had taken from Oskar's coat.\n\n"
                  "The oldest letters were kept at the bottom, below the waterline, in cabinets that had to be "
                  "pumped out twice a year. She had never been down there alone. The lamp made a small room of "
                  "light, and the dark pressed on all its walls.\n\n"
                  "She was looking for other letters like hers: letters written by people to themselves. It took "
                  "her until the third cabinet to understand the filing system, and then she found them "
                  "everywhere. A fisherman who had written *don't take the boat out on the fourteenth*. A girl who "
                  "had written *say yes*. A man who had written only his own name, over and over, down the whole "
                  "page.\n\n"
                  "Every one of them had been filed. Not one had been delivered.\n"),
              QString()});

    outlineItem *highTide = addFolder(model, partTwo, QStringLiteral("High Tide"));
    addScene(model, highTide,
             {QStringLiteral("Writing back"), maren, scene, finalDraft, 500, true,
              QStringLiteral("Maren answers her own letter."),
              QStringLiteral("The promise at the heart of the story: to read the letters, and deliver them."),
              QString(),
              QStringLiteral(
                  "She answered it at dawn, at the sorting table, with the storm still banging at the shutters.\n\n"
                  "*Dear Maren,* she wrote, and stopped, because it was very strange to write that. Then she wrote "
                  "down everything: the council, the vote, the cabinets under the waterline, the fisherman and the "
                  "girl and the man who had only written his name. She wrote that she did not know how the sea "
                  "chose which letters to carry, or how long it kept them, or whether this one would reach anyone "
                  "at all.\n\n"
                  "*But I think you wrote to me because someone has to read them,* she wrote. *So I'm going to. All "
                  "of them. And I'm going to deliver the ones I can.*\n\n"
                  "Oskar found her there at seven. He read the letter over her shoulder, which broke rule two, and "
                  "he did not say anything about that.\n"),
              QString()});
    addScene(model, highTide,
             {QStringLiteral("The letter goes to sea"), maren, scene, firstDraft, 500, true,
              QStringLiteral("The reply goes out on the tide, and a new ledger begins."),
              QStringLiteral("Ending: the three of them on the pier; the column headed Delivered."),
              QString(),
              QStringLiteral(
                  "They walked to the end of the Long Pier together, the old man and the apprentice, with Ines "
                  "waiting at the ferry steps because someone had to hold the lamp.\n\n"
                  "Maren folded the letter small and put it in a bottle that had once held cough syrup, sealed it "
                  "with candle wax, and threw it as far as she could into the turning tide.\n\n"
                  "\"It might take thirty years,\" Oskar said.\n\n"
                  "\"It took this long the other way.\"\n\n"
                  "Behind them, in the sorting hall, four hundred letters lay on the drying racks, their addresses "
                  "copied into a new ledger, and beside each address a column headed **Delivered**. It was empty. "
                  "It would not stay empty. The equinox was in two days, the spring tide in five, and Maren had a "
                  "great deal of reading to do.\n"),
              QString()});

    // Working material, left out of the manuscript.
    outlineItem *notes = addFolder(model, root, QStringLiteral("Research and notes"));
    // Setting compile to 0 on the folder marks it as left out of the manuscript; its "Alternate
    // opening" scene also has compile set to false itself.
    notes->setData(Outline::compile, 0);
    notes->setData(Outline::label, QString::number(research));
    // No POV and a goal of 0: only the text, label, status and sentence are set for this note.
    addScene(model, notes,
             {QStringLiteral("Tide notes"), QString(), research, todo, 0, true,
              QStringLiteral("What the story needs to get right about tides."), QString(), QString(),
              QStringLiteral(
                  "# Tides\n\n"
                  "- Two high tides a day, about 12 hours 25 minutes apart.\n"
                  "- **Spring tides** come at new and full moon, not in spring: the highest highs and lowest "
                  "lows.\n"
                  "- The biggest spring tides of the year fall near the equinoxes.\n\n"
                  "So the letter's *before the spring tide* gives Maren a few days after the equinox vote.\n"),
              QString()});
    addScene(model, notes,
             {QStringLiteral("Alternate opening"), maren, idea, todo, 0, false,
              QStringLiteral("Start on the pier instead of in the Archive?"), QString(),
              QStringLiteral("Kept out of the manuscript: its compile box is unchecked."),
              QStringLiteral(
                  "The bottle came in with the ferry's wake and knocked against the pier three times, like "
                  "someone asking to be let in.\n"),
              QString()});
}

} // namespace

int main(int argc, char **argv)
{
    // Uses the offscreen platform when none is set, so the tool can run without a display; a value
    // already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A GUI application object is created because the code builds fonts and colour icons.
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The first argument is the output path; without it the file goes to the sample-projects
    // folder below the source folder, whose path is given at build time.
    const QString output = args.size() > 1
                               ? args.at(1)
                               : QStringLiteral(NARRIX_SOURCE_DIR "/sample-projects/The Salt Archive.tvr");

    // The project settings are a single shared instance that the saving code uses too, so they are
    // reset and then set to save as a zip before anything is written.
    projectSettings::instance()->reset();
    projectSettings::instance()->setSaveToZip(true);
    // Fixed rather than taken from this machine's font and palette.
    textEditorSettings editor = projectSettings::instance()->textEditor();
    // A fixed font and colours make every run write the same settings, whatever the machine's
    // defaults.
    editor.font = QFont(QStringLiteral("Sans Serif"), 12).toString();
    editor.background = QStringLiteral("#ffffff");
    editor.fontColor = QStringLiteral("#000000");
    projectSettings::instance()->setTextEditor(editor);

    projectModels models;
    // Empty models are created with the application as parent and registered as the current models
    // before they are filled.
    models.createEmpty(&app);
    setCurrentModels(&models);
    // Each fill function writes into one of the models; labels and statuses are filled before the
    // outline that stores their row numbers.
    fillFlatData(models.mdlFlatData);
    fillLabelsAndStatus(models.mdlLabels, models.mdlStatus);
    fillCharacters(models.mdlCharacter);
    fillPlots(models.mdlPlots);
    fillWorld(models.mdlWorld);
    fillOutline(models.mdlOutline);

    // Creates the output folder if needed, so a path into a folder that does not exist yet still
    // works.
    QDir().mkpath(QFileInfo(output).absolutePath());
    QString error;
    // On failure the path and the error are written to standard error and the tool exits with 1;
    // on success it prints the path and exits with 0.
    if (!saveProject(output, std::nullopt, &models, &error)) {
        QTextStream(stderr) << "make_demo: " << output << ": " << error << '\n';
        return 1;
    }
    QTextStream(stdout) << output << '\n';
    return 0;
}
