#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace Pictora {

class NavBar;

// The navigation panel as a screen reader sees it: a tree whose children are the groups (caption,
// expanded or collapsed) and whose grandchildren are the set items (caption, hint, the current
// one selected, the keyboard's place focused). Pressing an item shows its set; pressing a group
// opens, closes or activates it.
class NavBarAccessible : public QAccessibleWidget
{
public:
    explicit NavBarAccessible(NavBar *navBar);
    ~NavBarAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;
    QString text(QAccessible::Text t) const override;

    // The interface of a group (item -1) or an item, made once and kept.
    QAccessibleInterface *place(int group, int item) const;

private:
    NavBar *navBar() const;

    mutable QHash<quint64, QAccessible::Id> m_places;
};

// One group header or set item of the panel.
class NavBarPlaceAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    NavBarPlaceAccessible(NavBar *navBar, int group, int item) : m_navBar(navBar), m_group(group), m_item(item) { }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

    int group() const { return m_group; }
    int item() const { return m_item; }

private:
    QPointer<NavBar> m_navBar;
    int m_group;
    int m_item;
};

}  // namespace Pictora
