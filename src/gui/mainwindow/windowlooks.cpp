/*
 * Turns the settings into the looks of the main window's parts. navBarLook() clamps the panel's
 * style to the known looks and converts each stored colour with WinColor. applyMenuBars() finds
 * each named popup menu among the window's children and gives it the side bar's visibility, its
 * gradient colours and an image list.
 */
#include "gui/mainwindow/windowlooks.h"

#include "core/session/settings.h"
#include "core/session/wincolor.h"
#include "gui/common/sidebarmenu.h"

namespace Pictora::WindowLooks {

NavBar::Look navBarLook(const Settings &s)
{
    NavBar::Look look;
    // An out-of-range style falls back to the nearest known look; for example, a style above the
    // last one becomes LookCount - 1.
    look.style = qBound(0, s.Style, NavBar::LookCount - 1);
    look.background1 = WinColor::toQColor(s.Color1);
    look.background2 = WinColor::toQColor(s.Color2);
    look.header1 = WinColor::toQColor(s.GroupHeader1);
    look.header2 = WinColor::toQColor(s.GroupHeader2);
    look.body1 = WinColor::toQColor(s.GroupBody1);
    look.body2 = WinColor::toQColor(s.GroupBody2);
    look.headerFont = WinColor::toQColor(s.GroupHeaderFontColor);
    look.itemFont = WinColor::toQColor(s.GroupBackgroundFontColor);
    look.showExpandButtons = s.ShowExpandButtons;
    look.showLargeIcons = s.ShowLargeIcons;
    return look;
}

void applyMenuBars(QWidget *window, const Settings &s)
{
    static constexpr const char16_t *Menus[] = {
        u"BarPopupMenuImage",     u"BarPopupMenuScale",      u"BarPopupMenuFilter", u"BarPopupMenuRefresh",
        u"BarPopupMenuFavorites", u"BarPopupMenuBackground", u"BarPopupMenuUser",   u"BarPopupMenuUserGame",
        u"BarPopupMenuNavBar",    u"BarPopupMenuRSS",
    };
    for (const char16_t *name : Menus) {
        // Every name in the table must belong to a SideBarMenu child of the window; the assertion
        // catches a missing one only in debug builds.
        auto *menu = window->findChild<SideBarMenu *>(QString::fromUtf16(name));
        Q_ASSERT(menu);
        menu->setSideBar(s.Bar, WinColor::toQColor(s.GradientStart), WinColor::toQColor(s.GradientEnd));
        // A menu with its own images keeps them; the others get no images while the bar is shown
        // and dummy images while it is hidden.
        if (menu->imageList() != SideBarMenu::OwnImages)
            menu->setImageList(s.Bar ? SideBarMenu::NoImages : SideBarMenu::DummyImages);
    }
}

}  // namespace Pictora::WindowLooks
