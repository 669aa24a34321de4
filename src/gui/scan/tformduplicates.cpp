/*
 * Shows a DuplicatePlan before anything is moved: a label with the number of extra copies and the
 * target folder, then a tree with one row for each planned move (source and target relative to the
 * collection folder, and the card), then one greyed row for each copy that stays, with its reason.
 * The move button accepts and the other button rejects. Neither button touches a file, so the
 * dialog's result is all it reports.
 */
#include "gui/scan/tformduplicates.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Pictora {

TFormDuplicates::TFormDuplicates(const DuplicatePlan &plan, const QString &collectionFolder, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"TFormDuplicates"_s);
    setWindowTitle(u"Лишние копии карт"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(480, 320);
    resize(720, 420);
    // The folder name comes from a UTF-16 constant and is shown only in the label text.
    const QString folder = QString::fromUtf16(DuplicateTidy::FolderName);
    // Every path in the tree goes through DuplicateTidy::relativeText against the collection
    // folder. The lambda holds a reference to collectionFolder, so it is valid only inside this
    // constructor.
    const auto rel = [&collectionFolder](const QString &path) {
        return DuplicateTidy::relativeText(path, collectionFolder);
    };

    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(this);
    label->setObjectName(u"LabelDuplicates"_s);
    label->setWordWrap(true);
    // An empty plan changes three things together: this text, the disabled move button and a
    // cancel button that reads "Закрыть".
    if (plan.moves.isEmpty())
        label->setText(u"Лишних копий карт нет."_s);
    else
        label->setText(u"Лишних копий карт: %1. Они будут перенесены в папку \"%2\" внутри папки коллекции "
                       u"(\"%3\") с сохранением подпапок; остаётся копия, которую считает поиск. "
                       u"Файлы не удаляются и не заменяются."_s.arg(plan.moves.size())
                           .arg(folder, QDir::toNativeSeparators(collectionFolder)));
    layout->addWidget(label);

    auto *list = new QTreeWidget(this);
    list->setObjectName(u"ListDuplicates"_s);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels({u"Файл"_s, u"Куда"_s, u"Карта"_s});
    // Move rows come first and kept rows after them, each group in the plan's own order.
    for (const DuplicateMove &move : plan.moves)
        new QTreeWidgetItem(list, {rel(move.from), rel(move.to), move.card});
    for (const DuplicateKept &kept : plan.kept) {
        auto *item = new QTreeWidgetItem(list, {rel(kept.file), u"остаётся на месте: "_s + kept.reason, kept.card});
        // Only column 1 of a kept row is greyed, with the disabled text brush, which sets the
        // reason apart from the move targets above it.
        item->setForeground(1, palette().brush(QPalette::Disabled, QPalette::Text));
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The first row is made current so that arrow keys work at once; an empty tree is skipped.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    layout->addWidget(list, 1);

    auto *move = new QPushButton(u"Перенести"_s, this);
    move->setObjectName(u"BitBtnMove"_s);
    // With no moves the button is neither enabled nor default, so Enter cannot accept an empty
    // plan.
    move->setEnabled(!plan.moves.isEmpty());
    move->setDefault(!plan.moves.isEmpty());
    auto *cancel = new QPushButton(plan.moves.isEmpty() ? u"Закрыть"_s : u"Отмена"_s, this);
    cancel->setObjectName(u"BitBtnCancel"_s);
    connect(move, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(move);
    row->addWidget(cancel);
    layout->addLayout(row);
    list->setFocus();
    // Centres the dialog over the parent's top-level frame. rect() is already 720×420 here, so the
    // top-left lands at the frame centre minus (359, 209).
    if (parent) {
        const QRect area = parent->window()->frameGeometry();
        // The explicit this-> is needed because the local button named move hides QWidget::move.
        this->move(area.center() - rect().center());
    }
}

}  // namespace Pictora
