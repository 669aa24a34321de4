#pragma once

#include "core/collections/favorites.h"
#include "core/session/settings.h"
#include "core/views/placeholders.h"

#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <array>
#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace Pictora {

// Posted by "Применить" to the dialog's parent; wParam is the list kind the dialog showed.
constexpr int MsgApplySettings = 2233;

class ApplySettingsEvent : public QEvent
{
public:
    explicit ApplySettingsEvent(int editKind) : QEvent(QEvent::Type(MsgApplySettings)), editKind(editKind) { }
    const int editKind;
};

// A colour field: the fixed palette of twenty colours, then the field's own extra colours.
// Values are Windows colour values.
class ColorField : public QComboBox
{
    Q_OBJECT

public:
    explicit ColorField(QWidget *parent = nullptr);
    int color() const;
    // Selects value, adding it to the extra colours first when the palette lacks it; description
    // is the extra entry's text ("D" for a default colour).
    void setColor(int value, const QString &description = QString());
    // Takes value out of the extra colours; the palette keeps its twenty.
    void removeExtra(int value);

private:
    void chooseOther(int row);
    int m_lastRow = 0;
};

// One row of the list pages: a favourite collection, or one of my sets with its pictures as cards.
using ListEntry = FavoriteCollection;

// The settings dialog. It edits a copy of the settings; settings() gives the copy with the
// controls' values.
class TFormSetup : public QDialog
{
    Q_OBJECT

public:
    explicit TFormSetup(const Settings &settings, QWidget *parent = nullptr);

    Settings settings() const;
    int editKind() const { return m_editKind; }
    void SwitchEditKind(int kind);
    void showPage(int page);
    int currentPage() const { return m_page; }
    // The page where the collection folder is chosen, with the focus on its button.
    void showCollectionFolder();

    static constexpr int PageCount = 11;
    static constexpr int PageCollectionFolder = 1;  // "Основные"

    // The list pages: EditKind 0 holds the collections in the edited pair, 1 my sets.
    void setLists(const QList<ListEntry> &collections, const QList<ListEntry> &userSets, const QString &userCaption);
    // Valid while EditKind is 0, as it is whenever the dialog has closed or applied.
    QList<ListEntry> collections() const { return m_editKind == 0 ? m_editList : m_otherList; }
    QList<ListEntry> userSets() const { return m_editKind == 0 ? m_otherList : m_editList; }
    // For each entry of the lists, its index when they were last set or applied; -1 for one added.
    QList<int> collectionOrigins() const { return m_editKind == 0 ? m_editOrigins : m_otherOrigins; }
    QList<int> userSetOrigins() const { return m_editKind == 0 ? m_otherOrigins : m_editOrigins; }
    // The lists were taken over as they are: each entry's index is its origin from now on.
    void listsApplied();
    QString userCaption() const;
    void MoveEntry(int from, int to);
    // The row a drop at y (in ListBoxF's viewport) lands on, within the list.
    int dropRow(int y) const;
    // The program folder, for the help and the placeholder pack.
    void setProgramDir(const QString &dir);
    // The rest of folder below the collection folder shown in EditPath, or empty when it lies
    // outside it (or is that folder itself).
    QString excludedPart(const QString &folder) const;
    // The stored form of a placeholder pack: its path below the program folder, or empty.
    QString ownNoImagePart(const QString &file) const;
    // "Проверить обновления сейчас" runs check; it is true when a new card database was installed.
    void setUpdateCheck(std::function<bool()> check) { m_updateCheck = std::move(check); }
    // The check's result under its button: up to date, what is new, or what went wrong.
    void showUpdateResult(const QString &text);
    // The user asked to close the program after a database download.
    bool closeRequested() const { return m_closeRequested; }

private:
    QWidget *addPage(int page, const QString &panelName, const QString &title);
    QVBoxLayout *group(int page, const QString &caption);
    void createTree();
    void createPages();
    // A check box of the page's group that edits a flag of the settings.
    void addCheck(QVBoxLayout *layout, const QString &name, const QString &caption, bool Settings::*field);
    void createMainPages();
    // A narrow button that shows a sign rather than a word (…, +, −, ×), added to row.
    QPushButton *addSignButton(QHBoxLayout *row, const QString &name, const QString &sign, const QString &hint);
    void createColorPages();
    void createCardsPage();
    void createOtherPages();
    void ButtonApplyClick();
    // False, after saying why, when the proxy is on and its address cannot be used.
    bool proxyAccepted();
    void createColorResets();
    void lookChanged(int style);
    void createListPage();
    void createExcludePage();
    void UpdateExcludeButtons();
    void chooseCollectionFolder();
    void chooseOwnNoImage();
    // The sample of "Собственые:": the common card of the pack named in EditOwnNoImage.
    void showOwnSample();
    void checkUpdatesNow();
    void ButtonExFolderClick();
    void ButtonExAddClick();
    void ButtonExDeleteClick();
    void fillList();
    void UpdateListButtons();
    void showSelectedName();
    void ButtonFAddClick();
    void ButtonFDeleteClick();
    void ButtonFRenameClick();
    bool listDragEvent(QEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Settings m_settings;
    QTreeWidget *m_tree = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<QWidget *> m_panels;  // by page - 1; pages 8 and 9 share one
    QList<QLabel *> m_titles;
    QList<QVBoxLayout *> m_pageLayouts;
    QList<std::pair<QCheckBox *, bool Settings::*>> m_checks;
    QList<std::pair<QSpinBox *, int Settings::*>> m_spins;
    QList<std::pair<QComboBox *, int Settings::*>> m_combos;
    QList<std::pair<ColorField *, int Settings::*>> m_colors;
    QList<QRadioButton *> m_noImageKinds;
    QList<QLabel *> m_noImageSamples;  // by style, under the radio buttons
    Placeholders m_placeholders;
    std::array<ColorField *, 8> m_lookFields{};
    std::array<int, 8> m_styleDefaults{};  // StyleDefaults: the look now chosen
    QLineEdit *m_editPath = nullptr;
    QPushButton *m_buttonChooseFolder = nullptr;
    QLineEdit *m_editOwnNoImage = nullptr;
    QLineEdit *m_editProxy = nullptr;
    QListWidget *m_listEx = nullptr;
    QLineEdit *m_editExFolder = nullptr;
    QPushButton *m_buttonExAdd = nullptr;
    QPushButton *m_buttonExDelete = nullptr;
    QString m_programDir;
    std::function<bool()> m_updateCheck;
    QLabel *m_labelUpdateResult = nullptr;
    bool m_closeRequested = false;
    QListWidget *m_listF = nullptr;
    QLineEdit *m_editFName = nullptr;
    QLineEdit *m_editUserSetHeader = nullptr;
    QLabel *m_labelUserSetHeader = nullptr;
    QPushButton *m_buttonFAdd = nullptr;
    QPushButton *m_buttonFDelete = nullptr;
    QPushButton *m_buttonFUp = nullptr;
    QPushButton *m_buttonFDown = nullptr;
    QPushButton *m_buttonFRename = nullptr;
    QList<ListEntry> m_editList;   // EditNames with EditCards
    QList<ListEntry> m_otherList;  // OtherNames with OtherCards
    QList<int> m_editOrigins;
    QList<int> m_otherOrigins;
    int m_savedIndex[2] = {0, 0};
    QPoint m_pressPos;
    bool m_pressed = false;
    int m_dragFrom = -1;
    int m_editKind = 0;
    int m_page = 1;
};

// The eight default colours of a navigation panel look (Style), as Windows colour values: background
// 1, 2, header 1, 2, body 1, 2, header font, item font. Any other value gives the look of 0.
std::array<int, 8> panelLookDefaults(int style);

// The range the settings table gives an integer field.
std::pair<int, int> settingRange(int Settings::*field);

}  // namespace Pictora
