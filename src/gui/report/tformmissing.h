#pragma once

#include "core/report/cardlist.h"
#include "core/report/reportbuilder.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Pictora {

class Session;

// "Недостающие": the cards still missing from the report window's checked sets and rarities, one
// file name a line, gathered by set or by game, to copy into a shopping or trading message.
class TFormMissing : public QDialog
{
    Q_OBJECT

public:
    TFormMissing(Session &session, const QList<ReportSetEntry> &entries, const ReportOptions &options,
                 QWidget *parent = nullptr);

    CardList::Grouping grouping() const;
    void setGrouping(CardList::Grouping grouping);
    // The list as shown and as "Копировать" copies it.
    QString text() const;

private:
    void showList();
    void copyText();

    QList<SetCards> m_missing;
    const Catalogue &m_catalogue;
    QComboBox *m_grouping = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_close = nullptr;
};

}  // namespace Pictora
