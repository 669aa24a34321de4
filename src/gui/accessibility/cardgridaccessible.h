#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace Pictora {

class CardGrid;

// The card grid as a screen reader sees it: a list of the view's card slots, each named by its
// hint, telling whether the user has the card, the current slot selected and, with the focus,
// focused. A slot's actions open its card menu or make it current.
class CardGridAccessible : public QAccessibleWidget
{
public:
    explicit CardGridAccessible(CardGrid *grid);
    ~CardGridAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;

private:
    CardGrid *grid() const;

    mutable QHash<int, QAccessible::Id> m_slots;
};

// One card slot of the grid, by its position in the view.
class CardSlotAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    CardSlotAccessible(CardGrid *grid, int index) : m_grid(grid), m_index(index) { }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    int index() const { return m_index; }

private:
    QPointer<CardGrid> m_grid;
    int m_index;
};

}  // namespace Pictora
