/*
 * Shows, in a dialog, the cards missing from the chosen report sets, grouped by set or by game as
 * the user picks, with their count and a copy to the clipboard. The missing list is worked out
 * once in the constructor from the catalogue's set lists and the found cards. Changing the
 * grouping only regroups that list through showList, which fills the text and the count and
 * enables or disables Copy.
 */
#include "gui/report/tformmissing.h"

#include "core/session/session.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

TFormMissing::TFormMissing(Session &session, const QList<ReportSetEntry> &entries, const ReportOptions &options,
                           QWidget *parent)
    : QDialog(parent),
      m_missing(CardList::missing(session.catalogue().setLists, session.scanResults().foundCards(), entries, options)),
      m_catalogue(session.catalogue())
{
    setObjectName(u"TFormMissing"_s);
    setWindowTitle(u"Недостающие карты"_s);
    resize(420, 480);
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *label = new QLabel(u"&Собрать:"_s, this);
    m_grouping = new QComboBox(this);
    m_grouping->setObjectName(u"ComboBoxGrouping"_s);
    m_grouping->addItems({u"по сетам"_s, u"по играм"_s});
    // The buddy lets the label's & mnemonic move the focus to the combo box.
    label->setBuddy(m_grouping);
    top->addWidget(label);
    top->addWidget(m_grouping);
    top->addStretch(1);
    layout->addLayout(top);

    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(u"MemoMissing"_s);
    m_memo->setReadOnly(true);
    // Tab moves the focus on instead of staying in the read-only text.
    m_memo->setTabChangesFocus(true);
    m_memo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setAccessibleName(u"Недостающие карты"_s);
    layout->addWidget(m_memo, 1);

    auto *bottom = new QHBoxLayout;
    m_count = new QLabel(this);
    m_count->setObjectName(u"LabelMissingCount"_s);
    m_copy = new QPushButton(u"Копировать"_s, this);
    m_copy->setObjectName(u"BitBtnMissingCopy"_s);
    m_copy->setToolTip(u"Копировать весь список в буфер обмена"_s);
    // Without auto-default, neither button becomes the default one when it has the focus, so Enter
    // does not copy or close through it.
    m_copy->setAutoDefault(false);
    m_close = new QPushButton(u"Закрыть"_s, this);
    m_close->setObjectName(u"BitBtnMissingClose"_s);
    m_close->setAutoDefault(false);
    bottom->addWidget(m_count, 1);
    bottom->addWidget(m_copy);
    bottom->addWidget(m_close);
    layout->addLayout(bottom);

    // Each change of grouping regroups the same missing list.
    connect(m_grouping, &QComboBox::currentIndexChanged, this, &TFormMissing::showList);
    connect(m_copy, &QPushButton::clicked, this, &TFormMissing::copyText);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the text before the dialog shows, with the combo's first entry, by sets.
    showList();
    m_grouping->setFocus();
}

CardList::Grouping TFormMissing::grouping() const
{
    // Index 1 means by games; any other index, including -1 for no selection, means by sets.
    return m_grouping->currentIndex() == 1 ? CardList::Grouping::ByGame : CardList::Grouping::BySet;
}

void TFormMissing::setGrouping(CardList::Grouping grouping)
{
    // currentIndexChanged fires only when the index actually changes, so the list is refilled only
    // then.
    m_grouping->setCurrentIndex(grouping == CardList::Grouping::ByGame ? 1 : 0);
}

QString TFormMissing::text() const
{
    return m_memo->toPlainText();
}

void TFormMissing::showList()
{
    const QList<CardList::Group> groups = CardList::grouped(m_missing, m_catalogue, grouping());
    QStringList lines = CardList::textLines(groups);
    // The empty line after the last group is not worth copying.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    m_memo->setPlainText(lines.join(u'\n'));
    // Copy is disabled when nothing is missing, so an empty list is never copied.
    const int count = CardList::cardCount(groups);
    m_count->setText(u"Недостающих карт: "_s + QString::number(count));
    m_copy->setEnabled(count > 0);
}

void TFormMissing::copyText()
{
    // Copies the text as shown: in the current grouping and without the trailing empty line.
    QApplication::clipboard()->setText(text());
}

}  // namespace Pictora
