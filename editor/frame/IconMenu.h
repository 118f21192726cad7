#pragma once
// The look of the main window's menus: in front of each item the picture of
// its toolbar button in a box, check marks as "√", disabled items with their
// picture blended and their text embossed, and the highlighted item framed
// in 3-D. Context menus keep the plain look.
//
//     CIconMenu::InitOwnerDraw(menuBar(), this);   // once, after the menus are built
#include <QProxyStyle>

class QMenu;
class QMenuBar;

class CIconMenu : public QProxyStyle {
    Q_OBJECT
public:
    // The main toolbar's pictures are 18 x 16.
    static constexpr int kImageWidth = 18;
    static constexpr int kImageHeight = 16;
    static constexpr int kSeparatorHeight = 10;

    // Gives every popup of the menu bar, nested ones included, this look.
    // The style belongs to a_pOwner, which must outlive the menus' use of it:
    // it is made after the menus, so as a child it is deleted after them.
    static CIconMenu* InitOwnerDraw(QMenuBar* a_pMenuBar, QObject* a_pOwner);

    void drawControl(ControlElement a_Element, const QStyleOption* a_pOption, QPainter* a_pPainter,
                     const QWidget* a_pWidget) const override;
    QSize sizeFromContents(ContentsType a_Type, const QStyleOption* a_pOption, const QSize& a_Size,
                           const QWidget* a_pWidget) const override;

private:
    void Prepare(QMenu* a_pMenu);
};
