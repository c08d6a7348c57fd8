#pragma once
// The settings window: the per-user preferences of the settings store and the
// settings of the open project in one dialog, with the project's label and
// status lists. There is no OK or Cancel: every change takes effect at once;
// what belongs to the project reaches disk with the next save. The window
// only sets values: the views, the editors and the session's save timers
// follow the project settings themselves.
//
// Pages, by number (setTab): 0 General, 1 Revisions, 2 Views (tree, outline
// table, index cards, text editor), 3 Labels, 4 Status, 5 Fullscreen.

#include "core/settings/projectSettings.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <optional>

class projectSession;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;
class QStackedWidget;
class QStandardItemModel;
class QTimer;
class QGroupBox;
class QTabWidget;
class QFormLayout;
class QColor;
class QEvent;
class QRect;

class settingsWindow : public QDialog
{
    Q_OBJECT
public:
    enum Page { General = 0, Revisions, Views, Labels, Status, Fullscreen };

    // Reads every current value: the window shows the state at its opening.
    // The session gives the label and status lists and the outline.
    explicit settingsWindow(projectSession *session, QWidget *parent = nullptr);

    // Makes the page of that number current.
    void setTab(int page);
    int currentTab() const;

    // The entries of the language list: shown name and translation file.
    static QList<QPair<QString, QString>> translations();
    // The revisions kept per `period` seconds that a stored spacing (seconds
    // between kept revisions) stands for, 1 to 999.
    static int revisionCount(double period, std::optional<double> spacing);
    // The entry of a line spacing list ("Single", "1.5 lines", "Double",
    // "Proportional") that shows a spacing in percent, and back.
    static int lineSpacingEntry(int spacing);
    static int lineSpacingOf(int entry, int proportional);

signals:
    // A label's colour changed: the views drawing with it repaint.
    void labelColorsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // General
    QWidget *makeGeneralPage();
    void styleChosen(const QString &style);
    void languageChosen(int index);
    void fontSizeChanged(int size);
    // Any control of the saving group: empty or zero delays become 1 and the
    // six values are written together.
    void saveSettingsChanged();
    // A delay being typed: taken as soon as it is a usable number.
    void delayEdited();

    // Revisions
    QWidget *makeRevisionsPage();
    void keepRevisionsToggled(bool keep);
    void revisionCountChanged(int rule, int count);

    // Views
    QWidget *makeViewsPage();
    QWidget *makeTreeTab();
    QWidget *makeOutlineTab();
    QWidget *makeCorkTab();
    QWidget *makeEditorTab();
    // A list of the colour sources for one part of one view.
    QComboBox *colorSourceBox(projectSettings::view view, projectSettings::viewPart part, const QString &name);
    void treeInfoChosen(bool folders, const QString &value);
    void iconSizeChanged(int size);
    void outlineColumnToggled(int column, bool shown);
    void corkColorClicked();
    void corkImageChosen(int index);
    void corkStyleChosen(const QString &style);
    // Fills a list with the background pictures: none, the pictures, "add".
    void fillBackgrounds(QComboBox *box, const QString &stored);
    // Asks for a picture and makes it available; its name, or empty.
    QString addBackground();

    // Text editor: a value is stored at once, the editors follow it.
    void changeEditor(const std::function<void(textEditorSettings &)> &change);
    void loadEditorValues();
    void editorColorClicked(QPushButton *button, QString textEditorSettings::*entry);
    void restoreEditorColors();
    void editorFontChanged();
    void maxWidthChanged();
    void lineSpacingChanged();
    void cursorWidthChanged();
    void focusModeChosen(int index);

    // Labels and status
    QWidget *makeListPage(QStandardItemModel *list, bool labels);
    void labelClicked();
    void labelColorClicked();
    void addListRow(bool labels);
    void removeListRows(bool labels);

    // Fullscreen: the theme list and the theme editor (settingsWindowThemes.cpp).
    QWidget *makeFullscreenPage();
    QWidget *makeThemeListPage();
    QWidget *makeThemeEditor();
    QWidget *makeThemeWindowSection();
    QWidget *makeThemeTextBackgroundSection();
    QWidget *makeThemeTextSection();
    QWidget *makeThemeParagraphSection();
    // Controls of the theme editor, each bound to one theme key.
    QPushButton *themeColorButton(const QString &key, QWidget *parent);
    QSpinBox *themeSpinBox(const QString &key, const QString &suffix, QWidget *parent);
    QComboBox *themeChoice(const QString &key, const QStringList &entries, QWidget *parent);
    // Lists the themes and selects the project's (nothing is stored then).
    void loadThemeList();
    void themeSelected(int row);
    QString currentThemePath() const;
    void newTheme();
    void duplicateTheme();
    void deleteTheme();
    void editTheme();
    void loadThemeControls();
    // A value typed in the editor, previewed after a pause (or at once).
    void setThemeValue(const QString &key, const QVariant &value, bool now = false);
    void themeFontChanged();
    void themeLineSpacingChanged();
    void themeImageChosen(int index);
    void renderThemePreview();
    void applyTheme();
    void closeThemeEditor();
    // The screen the window is on: themes are drawn for its size.
    QRect themeScreenRect() const;

    // A colour button shows its colour as a swatch.
    static QPushButton *colorButton(const QString &name, QWidget *parent);
    static void showColor(QPushButton *button, const QColor &color);
    // A row of widgets for one line of a form.
    static QWidget *formRow(std::initializer_list<QWidget *> widgets, QWidget *parent);

    projectSession *_session;
    QListWidget *_menu = nullptr;
    QStackedWidget *_stack = nullptr;

    QLabel *_restartNote = nullptr;
    QCheckBox *_autoSave = nullptr;
    QLineEdit *_autoSaveDelay = nullptr;
    QCheckBox *_autoSaveNoChanges = nullptr;
    QLineEdit *_autoSaveNoChangesDelay = nullptr;
    QCheckBox *_saveOnQuit = nullptr;
    QCheckBox *_saveToZip = nullptr;

    QCheckBox *_keepRevisions = nullptr;
    QGroupBox *_smartRemove = nullptr;
    QList<QSpinBox *> _revisionCounts;

    QLabel *_iconSizeLabel = nullptr;
    QPushButton *_corkColor = nullptr;
    QComboBox *_corkImage = nullptr;

    QPushButton *_editorBackground = nullptr;
    QPushButton *_editorFontColor = nullptr;
    QFontComboBox *_editorFontFamily = nullptr;
    QSpinBox *_editorFontSize = nullptr;
    QPushButton *_editorMisspelled = nullptr;
    QCheckBox *_maxWidthOn = nullptr;
    QSpinBox *_maxWidth = nullptr;
    QComboBox *_lineSpacing = nullptr;
    QSpinBox *_lineSpacingValue = nullptr;
    QComboBox *_editorAlignment = nullptr;
    QComboBox *_editorFocusMode = nullptr;
    // Controls that store their value in an entry as it is.
    QList<QPair<QSpinBox *, int textEditorSettings::*>> _editorSpins;
    QList<QPair<QCheckBox *, bool textEditorSettings::*>> _editorChecks;
    QCheckBox *_blockCursor = nullptr;
    QSpinBox *_cursorWidth = nullptr;
    // True while the controls are being filled: nothing is stored then.
    bool _loading = false;

    QPointer<QStandardItemModel> _labels;
    QPointer<QStandardItemModel> _status;
    QListView *_labelList = nullptr;
    QListView *_statusList = nullptr;
    QPushButton *_labelColor = nullptr;

    QStackedWidget *_themeStack = nullptr;
    QListWidget *_themeList = nullptr;
    QPushButton *_themeEdit = nullptr;
    QPushButton *_themeDuplicate = nullptr;
    QPushButton *_themeDelete = nullptr;
    QLineEdit *_themeName = nullptr;
    QLabel *_themePreview = nullptr;
    QComboBox *_themeImage = nullptr;
    QFontComboBox *_themeFont = nullptr;
    QComboBox *_themeFontSize = nullptr;
    QComboBox *_themeLineSpacing = nullptr;
    QSpinBox *_themeLineSpacingValue = nullptr;
    QCheckBox *_themeIndent = nullptr;
    QList<QPair<QPushButton *, QString>> _themeColors;
    QList<QPair<QSpinBox *, QString>> _themeSpins;
    QList<QPair<QComboBox *, QString>> _themeChoices;
    QTimer *_themeTimer = nullptr;
    // The theme being edited: its file and the values typed so far.
    QString _themePath;
    QVariantMap _themeValues;
    // True while a theme's values are put into the controls: no preview then.
    bool _themeLoading = false;
};
