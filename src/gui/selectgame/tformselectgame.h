#pragma once

#include "core/views/gamelist.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace Pictora {

// "Выбор игры": one row with the list of games (ComboBoxGame), OK (BitBtn1), the button that
// shows or hides the filter (BitBtn2) and the filter field (EditFilter). The list has the focus,
// so Enter at once takes its first entry.
class TFormSelectGame : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ClientHeight = 41;
    static constexpr int WidthWithoutFilter = 448;
    static constexpr int WidthWithFilter = 552;

    explicit TFormSelectGame(const QStringList &gameList, QWidget *parent = nullptr);

    // The remembered filter text and whether the filter field is shown.
    void setFilter(const QString &text, bool shown);
    QString filterText() const;
    bool filterShown() const { return m_filterShown; }
    // The game of the chosen entry; empty when the list is empty.
    QString chosenGameId() const;

    // BitBtn2: shows or hides the filter field; the width follows and the list is filled again.
    void BitBtn2Click();
    // Fills the list from every entry and the filter (when it is shown), the first row selected.
    void RefillGames();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFilterField(bool shown);
    bool keyPressed(QObject *watched, int key);

    GameChoices m_games;
    bool m_filterShown = false;
    QComboBox *m_comboBoxGame = nullptr;
    QPushButton *m_bitBtn1 = nullptr;
    QPushButton *m_bitBtn2 = nullptr;
    QLineEdit *m_editFilter = nullptr;
};

}  // namespace Pictora
