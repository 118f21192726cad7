/*
 * Draws the items of the menu bar's popups by hand and leaves everything else to the base style.
 * InitOwnerDraw makes one style object, and Prepare sets it on each popup, going down into the
 * submenus. Qt then asks sizeFromContents for an item's size and drawControl for its picture,
 * text, keys and arrow; both handle only menu items and pass other requests on. The two must agree
 * on the column measures, so a margin changed in one needs the same change in the other.
 */
#include "editor/frame/IconMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace {

const QColor kShadow(127, 127, 127);
const QColor kEtch(64, 0, 128);
const QString kCheckMark = QStringLiteral("√");

// A 3-D frame: raised draws light above and left, sunken the other way.
void Frame3d(QPainter* a_pPainter, const QRect& a_Rect, const QColor& a_TopLeft, const QColor& a_BottomRight)
{
    const QRect r = a_Rect.adjusted(0, 0, -1, -1);
    a_pPainter->setPen(a_TopLeft);
    a_pPainter->drawLine(r.topLeft(), r.topRight());
    a_pPainter->drawLine(r.topLeft(), r.bottomLeft());
    a_pPainter->setPen(a_BottomRight);
    a_pPainter->drawLine(r.bottomLeft(), r.bottomRight());
    a_pPainter->drawLine(r.topRight(), r.bottomRight());
}

// Disabled text: once in white one pixel down and right, once in grey.
void DrawEmbossed(QPainter* a_pPainter, const QRect& a_Rect, int a_Flags, const QString& a_Text)
{
    // White goes first so that the grey copy covers it where the two overlap.
    a_pPainter->setPen(Qt::white);
    a_pPainter->drawText(a_Rect.translated(1, 1), a_Flags, a_Text);
    a_pPainter->setPen(kShadow);
    a_pPainter->drawText(a_Rect, a_Flags, a_Text);
}

}  // namespace

CIconMenu* CIconMenu::InitOwnerDraw(QMenuBar* a_pMenuBar, QObject* a_pOwner)
{
    auto* pStyle = new CIconMenu;
    pStyle->setParent(a_pOwner);
    // Only menus already in the bar are reached; a menu added later keeps the default look.
    for (QAction* pAction : a_pMenuBar->actions())
        if (pAction->menu() != nullptr)
            pStyle->Prepare(pAction->menu());
    return pStyle;
}

void CIconMenu::Prepare(QMenu* a_pMenu)
{
    // A style set on one widget does not spread to its children, and setStyle takes no ownership,
    // so each submenu is set on its own and they all share the one object.
    a_pMenu->setStyle(this);
    for (QAction* pAction : a_pMenu->actions())
        if (pAction->menu() != nullptr)
            Prepare(pAction->menu());
}

QSize CIconMenu::sizeFromContents(ContentsType a_Type, const QStyleOption* a_pOption, const QSize& a_Size,
                                  const QWidget* a_pWidget) const
{
    const auto* pItem = qstyleoption_cast<const QStyleOptionMenuItem*>(a_pOption);
    if (a_Type != CT_MenuItem || pItem == nullptr)
        return QProxyStyle::sizeFromContents(a_Type, a_pOption, a_Size, a_pWidget);
    if (pItem->menuItemType == QStyleOptionMenuItem::Separator)
        return QSize(a_Size.width(), kSeparatorHeight);
    // The text and its key text in a column of their own, then room for a
    // submenu's arrow.
    const QFontMetrics metrics(pItem->font);
    // The ampersand marks the underlined letter and takes no room, so it is left out of the
    // measure. Beside the texts themselves the width is 18 + 4 + 16 = 38 pixels, or 54 with a key
    // text.
    QString text = pItem->text;
    text.remove(u'&');
    const int width = kImageWidth + metrics.horizontalAdvance(text.section(u'\t', 0, 0)) + 4 +
                      (text.contains(u'\t') ? metrics.horizontalAdvance(text.section(u'\t', 1)) + 16 : 0) + 16;
    return QSize(width, kImageHeight + 4);
}

void CIconMenu::drawControl(ControlElement a_Element, const QStyleOption* a_pOption, QPainter* a_pPainter,
                            const QWidget* a_pWidget) const
{
    const auto* pItem = qstyleoption_cast<const QStyleOptionMenuItem*>(a_pOption);
    if (a_Element != CE_MenuItem || pItem == nullptr) {
        QProxyStyle::drawControl(a_Element, a_pOption, a_pPainter, a_pWidget);
        return;
    }
    const QRect r = pItem->rect;
    const bool bSelected = pItem->state & State_Selected;
    const bool bGrayed = !(pItem->state & State_Enabled);
    const bool bChecked = pItem->checkType != QStyleOptionMenuItem::NotCheckable && pItem->checked;
    const QPalette& palette = pItem->palette;
    // The pen and font set below must not leak into the next item, so each way out after this
    // needs its restore().
    a_pPainter->save();
    a_pPainter->fillRect(r, palette.color(QPalette::Window));

    if (pItem->menuItemType == QStyleOptionMenuItem::Separator) {
        const int middle = r.top() + r.height() / 2 - 1;
        Frame3d(a_pPainter, QRect(r.left() + 2, middle, r.width() - 4, 2), kEtch, Qt::white);
        a_pPainter->restore();
        return;
    }

    const QRect box(r.left(), r.top(), kImageWidth + 4, kImageHeight + 4);
    const QColor textColour = palette.color(bSelected ? QPalette::ButtonText : QPalette::WindowText);
    // A checked item shows its mark in place of its picture, even if it has one.
    if (bChecked) {
        const int flags = Qt::AlignCenter | Qt::TextSingleLine;
        if (bGrayed) {
            DrawEmbossed(a_pPainter, box, flags, kCheckMark);
        } else {
            if (bSelected)
                Frame3d(a_pPainter, box, Qt::white, kShadow);
            a_pPainter->setPen(textColour);
            a_pPainter->drawText(box.adjusted(2, 2, -2, -2), flags, kCheckMark);
        }
    } else if (!pItem->icon.isNull()) {
        if (bSelected && !bGrayed)
            Frame3d(a_pPainter, box, Qt::white, kShadow);
        const QPixmap picture = pItem->icon.pixmap(QSize(16, 16), bGrayed ? QIcon::Disabled : QIcon::Normal);
        // Centres the 16-pixel picture in the 18-pixel column: 2 + (18 - 16) / 2 puts it 3 pixels
        // from the left edge.
        a_pPainter->drawPixmap(r.left() + 2 + (kImageWidth - 16) / 2, r.top() + 2, picture);
    }

    if (bSelected)
        Frame3d(a_pPainter, r, kShadow, Qt::white);
    const QRect textRect = QRect(QPoint(r.left() + kImageWidth + 6, r.top()), r.bottomRight()).adjusted(2, 2, -2, -2);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
    const QString label = pItem->text.section(u'\t', 0, 0);
    const QString keys = pItem->text.section(u'\t', 1);
    // Ends 16 pixels short of the text area, which keeps the keys clear of a submenu's arrow.
    const QRect keyRect = textRect.adjusted(0, 0, -16, 0);
    const int keyFlags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    a_pPainter->setFont(pItem->font);
    if (bGrayed) {
        DrawEmbossed(a_pPainter, textRect, flags, label);
        if (!keys.isEmpty())
            DrawEmbossed(a_pPainter, keyRect, keyFlags, keys);
    } else {
        a_pPainter->setPen(textColour);
        a_pPainter->drawText(textRect, flags, label);
        if (!keys.isEmpty())
            a_pPainter->drawText(keyRect, keyFlags, keys);
    }

    if (pItem->menuItemType == QStyleOptionMenuItem::SubMenu) {
        // The copy keeps only the base part of the option, state and palette included, which is
        // enough for an arrow. In a 20-pixel item the arrow starts (20 - 9) / 2 = 5 pixels down.
        QStyleOption arrow = *pItem;
        arrow.rect = QRect(r.right() - 14, r.top() + (r.height() - 9) / 2, 9, 9);
        drawPrimitive(PE_IndicatorArrowRight, &arrow, a_pPainter, a_pWidget);
    }
    a_pPainter->restore();
}
