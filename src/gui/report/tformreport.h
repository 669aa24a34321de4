#pragma once

#include "core/report/reportbuilder.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QAction;

namespace Pictora {

class Session;

// "Отчет": lists of owned or missing cards of chosen sets for the card site's forum, and the
// work surface of the exchange. Made once with the main window and kept for the run, so the
// text, the choices and the set list survive between showings.
class TFormReport : public QDialog
{
    Q_OBJECT

public:
    static constexpr int InitialWidth = 682;
    static constexpr int InitialHeight = 518;
    static constexpr int MinimumWidth = 464;
    static constexpr int MinimumHeight = 360;

    explicit TFormReport(Session &session, QWidget *parent = nullptr);

    // The set list as start-up fills it (there every set entry is checked).
    void setSetEntries(const QList<ReportSetEntry> &entries);
    QList<ReportSetEntry> setEntries() const;
    ReportOptions options() const;

    // The text area's lines with their colours, as "Сохранить" writes them.
    QList<ReportLine> documentLines() const;
    // What the two file types of "Сохранить" and "Открыть" do with a chosen file.
    bool saveTo(const QString &path, bool rtf, QString *error = nullptr) const;
    bool openFrom(const QString &path);

    void BitBtnGoClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createLeftPanel();
    QWidget *createBottomBar();
    void createSetMenu();
    void createEditMenu();

    void CheckBoxCommonClick();
    void N1Click(bool check);
    void N4Click(bool check);
    void checkGroups(int command);
    void PopupMenu2Popup();
    void BitBtn1Click();
    void BitBtn3Click();
    void BitBtnExcJpgClick();
    void BitBtnCopyClick();
    // "Недостающие": the missing cards of the checked sets and rarities, to copy.
    void BitBtnMissingClick();
    void BitBtnHelpClick();
    // The folder the window's file dialogs open in: where its last file went, else the program's.
    QString dialogFolder() const;

    void setBusy(bool busy);
    void centreProgressBar();
    void showLines(const QList<ReportLine> &lines);
    // Lines without colours, all black.
    void showPlainLines(const QStringList &texts);
    bool anyRarity() const;
    bool anySetChecked() const;

    Session &m_session;
    QComboBox *m_kind = nullptr;
    QCheckBox *m_common = nullptr;
    QCheckBox *m_rare = nullptr;
    QCheckBox *m_unique = nullptr;
    QListWidget *m_sets = nullptr;
    QComboBox *m_outStyle = nullptr;
    QCheckBox *m_autoSelect = nullptr;
    QCheckBox *m_paint = nullptr;
    QCheckBox *m_tag = nullptr;
    QPushButton *m_exchange = nullptr;
    QPushButton *m_go = nullptr;
    QWidget *m_textArea = nullptr;
    QTextEdit *m_memo = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_missing = nullptr;
    QPushButton *m_help = nullptr;
    QPushButton *m_ok = nullptr;
    QMenu *m_setMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    // Kept for the run only: the settings file has no place for it.
    QString m_lastFolder;
};

}  // namespace Pictora
