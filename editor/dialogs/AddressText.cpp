/*
 * Builds the two address columns of a list row from one CAddr. RegisterColumnText puts the
 * register name before the digits of AddressDigits, which takes one of three routes: decimal with
 * a hexadecimal bit for an internal address, the bases of the port's register definition, or plain
 * decimal when no definition is found.
 */
#include "editor/dialogs/AddressText.h"

#include "model/address/Addr.h"
#include "model/library/PLCConfig.h"
#include "model/util/DataMode.h"
#include "model/util/ValueText.h"

namespace {

QString AddressDigits(const CAddr& a_Addr)
{
    if (a_Addr.IsInternal()) {
        QString text = QString::number(a_Addr.GetAddress());
        if (a_Addr.GetWidth() == CAddr::WidthBit)
            text += u'.' + FormatValue(a_Addr.GetSubAddress(), DataMode::Hex);
        return text;
    }
    const CPLCConfig* pConfig = GetPortConfig(a_Addr.GetPort());
    // The name is looked up together with the bit or word width, and a port without a
    // configuration ends in the same fallback as an unknown name.
    const RegAddrDef* pReg = pConfig != nullptr
                                 ? pConfig->FindRegByName(a_Addr.GetWidth() == CAddr::WidthBit, a_Addr.GetRegName())
                                 : nullptr;
    if (pReg == nullptr) {
        // The protocol lost the type: the numbers as stored, so the row still
        // tells the user which register it was.
        QString text = QString::number(a_Addr.GetAddress());
        if (a_Addr.HasSubAddress())
            text += u'.' + QString::number(a_Addr.GetSubAddress());
        return text;
    }
    QString text = FormatValue(a_Addr.GetAddress(), pReg->MasterBase);
    if (pReg->HasSub)
        text += u'.' + FormatValue(a_Addr.GetSubAddress(), pReg->SubBase);
    return text;
}

}  // namespace

QString PortColumnText(const CAddr& a_Addr)
{
    return a_Addr.IsInternal() ? QStringLiteral("LOCAL") : QStringLiteral("COM%1").arg(a_Addr.GetPort());
}

QString RegisterColumnText(const CAddr& a_Addr)
{
    return a_Addr.GetRegName() + AddressDigits(a_Addr);
}
