/*
 * Shows the scan log lines, one per line, in a read-only, unwrapped, fixed-pitch text box with a
 * centred "Готово" button. The button and the Escape key both accept the dialog.
 */
#include "gui/scan/tformlog.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

TFormLog::TFormLog(const QStringList &log, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"TFormLog"_s);
    setWindowTitle(u"Результаты поиска карт"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(400, 320);
    resize(560, 400);
    auto *layout = new QVBoxLayout(this);
    auto *memo = new QPlainTextEdit(this);
    memo->setObjectName(u"MemoLog"_s);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Each list entry becomes one line; an empty list leaves the box empty.
    memo->setPlainText(log.join(u'\n'));
    layout->addWidget(memo, 1);
    auto *ok = new QPushButton(u"Готово"_s, this);
    ok->setObjectName(u"BitBtnOk"_s);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addStretch(1);
    layout->addLayout(row);
    // Centred over the parent's top-level frame using the dialog's size after resize(); with no
    // parent the window system places it.
    if (parent) {
        const QRect area = parent->window()->frameGeometry();
        move(area.center() - rect().center());
    }
}

void TFormLog::keyPressEvent(QKeyEvent *event)
{
    // Escape accepts instead of rejecting as QDialog would, so every way of closing gives the same
    // result.
    if (event->key() == Qt::Key_Escape) {
        accept();
        return;
    }
    // All other keys keep QDialog's handling.
    QDialog::keyPressEvent(event);
}

}  // namespace Pictora
