// The port and register columns of the alarm and transfer lists, on the
// panel's own registers and on port 0 with the test protocol.
#include "SettingsDialogFixture.h"

#include "editor/dialogs/AddressText.h"
#include "model/address/Addr.h"

namespace {

struct CColumnCase {
    const char* m_pName;
    int m_Width;
    int m_Port;
    const char* m_pRegName;
    int m_Address;
    int m_Sub;
    const char* m_pPort;
    const char* m_pRegister;
};

class AddressTextTest : public CSettingsDialogTest {};

TEST_F(AddressTextTest, ColumnsShowTheAddressInItsProtocolsBases)
{
    const CColumnCase cases[] = {
        {"own word", CAddr::WidthWord, -1, "RW", 300, 0, "LOCAL", "RW300"},
        {"own bit: the bit in hexadecimal", CAddr::WidthBit, -1, "LW.B", 12, 11, "LOCAL", "LW.B12.B"},
        {"octal bit type", CAddr::WidthBit, 0, "X", 015, 0, "COM0", "X15"},
        {"bit of a word: hexadecimal bit", CAddr::WidthBit, 0, "D.B", 100, 12, "COM0", "D.B100.C"},
        {"hexadecimal word type", CAddr::WidthWord, 0, "V", 0x2A, 0, "COM0", "V2A"},
        {"double word", CAddr::WidthDWord, 0, "C32", 210, 0, "COM0", "C32210"},
        // The protocol has no such type: the stored numbers in decimal.
        {"type the protocol lost", CAddr::WidthWord, 0, "ZZ", 26, 0, "COM0", "ZZ26"},
        {"port without a protocol", CAddr::WidthWord, 2, "D", 26, 0, "COM2", "D26"},
    };
    for (const CColumnCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        CAddr address;
        address.SetWidth(c.m_Width);
        address.SetPort(c.m_Port);
        address.SetRegName(QString::fromLatin1(c.m_pRegName));
        address.SetAddress(c.m_Address);
        address.SetSubAddress(c.m_Sub);
        address.SetHasSubAddress(c.m_Sub != 0);
        EXPECT_EQ(PortColumnText(address), QString::fromLatin1(c.m_pPort));
        EXPECT_EQ(RegisterColumnText(address), QString::fromLatin1(c.m_pRegister));
    }
}

}  // namespace
