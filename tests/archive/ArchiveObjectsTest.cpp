#include "tests/archive/ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using ECause = CArchiveException::ECause;

namespace {
// A base that files never name, and classes of the kinds the model has:
// plain records, a record holding an owned list, a record pointing at a peer.
class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};

// A record of one DWORD, on either base.
template <class Base>
class CValueRecord : public Base {
public:
    explicit CValueRecord(quint32 a_Value) : m_Value(a_Value) {}
    void Serialize(CArchive& a_Archive) override
    {
        if (a_Archive.IsStoring())
            a_Archive << m_Value;
        else
            a_Archive >> m_Value;
    }
    quint32 m_Value;
};

class CTestX : public CValueRecord<CShape> {
    DECLARE_SERIAL(CTestX)
public:
    // The default argument makes the class constructible without arguments, as creating it by
    // class needs. Loading then overwrites the 0.
    explicit CTestX(quint32 a_Value = 0) : CValueRecord(a_Value) {}
};

// Derives from CObject directly, which makes it the foreign class for tests that read lists of
// CShape.
class CTestY : public CValueRecord<CObject> {
    DECLARE_SERIAL(CTestY)
public:
    explicit CTestY(quint32 a_Value = 0) : CValueRecord(a_Value) {}
};

class CTestHolder : public CShape {
    DECLARE_SERIAL(CTestHolder)
public:
    // Members are read as CShape, so an object on another base is refused. The list is assigned
    // only once it has been read completely; a failure partway leaves m_Members as it was.
    void Serialize(CArchive& a_Archive) override
    {
        if (a_Archive.IsStoring())
            a_Archive.WriteObList(m_Members);
        else
            m_Members = a_Archive.ReadObList<CShape>();
    }
    std::vector<std::unique_ptr<CShape>> m_Members;
};

// Points at an object that someone else owns.
class CTestPeer : public CObject {
    DECLARE_SERIAL(CTestPeer)
public:
    // The peer should already be in the archive, so that just its index is written. A peer met
    // here for the first time would be stored whole, and after loading nobody would own it.
    // Passing nullptr to ReadObject accepts an object of any class.
    void Serialize(CArchive& a_Archive) override
    {
        if (a_Archive.IsStoring())
            a_Archive.WriteObject(m_pPeer);
        else
            m_pPeer = a_Archive.ReadObject(nullptr);
    }
    CObject* m_pPeer = nullptr;
};

// Exists for its schema number 3, which the registry test looks up; no test stores it.
class CTestVersioned : public CObject {
    DECLARE_SERIAL(CTestVersioned)
};

// Says which constructor made it.
class CTestLoadMade : public CValueRecord<CObject> {
    DECLARE_SERIAL(CTestLoadMade)
public:
    CTestLoadMade() : CValueRecord(0) {}
    explicit CTestLoadMade(CLoadTag) : CValueRecord(0), m_bMadeToLoad(true) {}
    bool m_bMadeToLoad = false;
};

// Has a class but cannot be created from a file.
class CTestUnsaved : public CShape {
    DECLARE_DYNAMIC(CTestUnsaved)
};

IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_SERIAL(CTestX, CShape, 0)
IMPLEMENT_SERIAL(CTestY, CObject, 0)
IMPLEMENT_SERIAL(CTestHolder, CShape, 0)
IMPLEMENT_SERIAL(CTestPeer, CObject, 0)
IMPLEMENT_SERIAL(CTestVersioned, CObject, 3)
IMPLEMENT_SERIAL(CTestLoadMade, CObject, 0)
IMPLEMENT_DYNAMIC(CTestUnsaved, CShape)

// Class records written out by hand: new-class tag, schema, name length, name.
const QByteArray kNewX = Hex("FF FF 00 00 06 00") + "CTestX";
const QByteArray kNewY = Hex("FF FF 00 00 06 00") + "CTestY";
// Numbers are stored low byte first, so the 11 letters of this name give 0B 00. The object's own
// data follows the name directly.
const QByteArray kNewHolder = Hex("FF FF 00 00 0B 00") + "CTestHolder";
const QByteArray kNewPeer = Hex("FF FF 00 00 09 00") + "CTestPeer";

// Shifting out the bytes puts the low one first on any host: 0x4E20 becomes 20 4E 00 00.
QByteArray DWord(quint32 a_Value)
{
    const char bytes[4] = {char(a_Value), char(a_Value >> 8), char(a_Value >> 16), char(a_Value >> 24)};
    return QByteArray(bytes, 4);
}

// Use this just for the first read of an object. A later reference returns the same pointer, and
// owning that as well would delete the object twice.
std::unique_ptr<CObject> Own(CObject* a_pObject)
{
    return std::unique_ptr<CObject>(a_pObject);
}
}  // namespace

TEST(ArchiveClasses, RegistryFindsClassesByTheirExactName)
{
    EXPECT_EQ(ClassRegistry::Find("CTestX"), &CTestX::ClassInfo());
    EXPECT_EQ(ClassRegistry::Find("CTestVersioned")->Schema(), 3);
    EXPECT_EQ(ClassRegistry::Find("ctestx"), nullptr);
    EXPECT_EQ(ClassRegistry::Find("CTest"), nullptr);
    // Classes that cannot be created are never found.
    EXPECT_EQ(ClassRegistry::Find("CShape"), nullptr);
    EXPECT_EQ(ClassRegistry::Find("CObject"), nullptr);

    // A second class under a taken name does not replace the first.
    static const CRuntimeClass s_Impostor("CTestX", 0, &CObject::ClassInfo(),
                                          []() -> std::unique_ptr<CObject> { return std::make_unique<CTestY>(); });
    // The refusal comes back as false, and the lookup after it shows that the first entry stayed.
    // If the impostor had won, records naming CTestX would create CTestY objects.
    EXPECT_FALSE(ClassRegistry::Register(s_Impostor));
    EXPECT_EQ(ClassRegistry::Find("CTestX"), &CTestX::ClassInfo());
}

TEST(ArchiveClasses, KindOfFollowsTheBaseChain)
{
    const CTestX x;
    const CTestY y;
    EXPECT_TRUE(x.IsKindOf<CTestX>());
    EXPECT_TRUE(x.IsKindOf<CShape>());
    EXPECT_TRUE(x.IsKindOf<CObject>());
    EXPECT_FALSE(x.IsKindOf<CTestHolder>());
    EXPECT_FALSE(y.IsKindOf<CShape>());
    EXPECT_TRUE(y.IsKindOf<CObject>());
    EXPECT_EQ(CTestX::ClassInfo().CreateObject()->GetRuntimeClass(), &CTestX::ClassInfo());
}

TEST(ArchiveObjects, ObjectsAreMadeWithTheirLoadingConstructorWhereTheyHaveOne)
{
    const CTestLoadMade made;
    EXPECT_FALSE(made.m_bMadeToLoad);
    const QByteArray bytes = StoreWith([&](CArchive& a_Archive) {
        a_Archive.WriteObject(&made);
        a_Archive.WriteObject(&made);
        const CTestX x(7);
        a_Archive.WriteObject(&x);
    });
    LoadWith(bytes, [](CArchive& a_Archive) {
        const auto pLoaded = Own(a_Archive.ReadObject(nullptr));
        ASSERT_TRUE(pLoaded->IsKindOf<CTestLoadMade>());
        EXPECT_TRUE(static_cast<const CTestLoadMade&>(*pLoaded).m_bMadeToLoad);
        // A reference is the same object, not another one made.
        EXPECT_EQ(a_Archive.ReadObject(nullptr), pLoaded.get());
        // A class without that constructor is made with its default one.
        const auto pX = Own(a_Archive.ReadObject(&CTestX::ClassInfo()));
        EXPECT_EQ(static_cast<const CTestX&>(*pX).m_Value, 7u);
    });
}

TEST(ArchiveObjects, ClassesAndObjectsShareOneIndexCounter)
{
    // X is index 1, A 2, B 3, Y 4, C 5.
    CTestX a(0xA), b(0xB);
    CTestY c(0xC);
    const QByteArray bytes = StoreWith([&](CArchive& a_Archive) {
        a_Archive.WriteObject(&a);
        a_Archive.WriteObject(&b);
        a_Archive.WriteObject(&c);
        a_Archive.WriteObject(&a);
        a_Archive.WriteObject(nullptr);
    });
    // A class tag is the class index with the top bit of the word set: 0x8000 | 1 is stored as 01
    // 80. A reference to an object is the bare index, and 0 is left for null, which is why the
    // counter starts at 1.
    const QByteArray expected = kNewX + DWord(0xA)           // A: new class X
                                + Hex("01 80") + DWord(0xB)  // B: class 1
                                + kNewY + DWord(0xC)         // C: new class Y
                                + Hex("02 00")               // A again: object 2
                                + Hex("00 00");              // null
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    LoadWith(bytes, [](CArchive& a_Archive) {
        const auto a = Own(a_Archive.ReadObject(nullptr));
        const auto b = Own(a_Archive.ReadObject(nullptr));
        const auto c = Own(a_Archive.ReadObject(nullptr));
        // This record is a reference, so the pointer is compared and not owned again. Asking for
        // CShape succeeds because it is a base of CTestX.
        EXPECT_EQ(a_Archive.ReadObject(&CShape::ClassInfo()), a.get());
        EXPECT_EQ(a_Archive.ReadObject(nullptr), nullptr);
        // The classes are asserted first, because the casts below do not check them.
        ASSERT_TRUE(a->IsKindOf<CTestX>() && b->IsKindOf<CTestX>() && c->IsKindOf<CTestY>());
        EXPECT_EQ(static_cast<CTestX*>(a.get())->m_Value, 0xAu);
        EXPECT_EQ(static_cast<CTestX*>(b.get())->m_Value, 0xBu);
        EXPECT_EQ(static_cast<CTestY*>(c.get())->m_Value, 0xCu);
    });
}

TEST(ArchiveObjects, NestedObjectsTakeIndexesAfterTheirOwner)
{
    // Holder class 1, holder 2, X class 3, members 4 and 5; Y class 6 and object 7.
    CTestHolder holder;
    holder.m_Members.push_back(std::make_unique<CTestX>(1));
    holder.m_Members.push_back(std::make_unique<CTestX>(2));
    CTestY y(3);
    CTestPeer peer;
    // The peer points at a member that was stored inside the holder, ahead of the peer itself, so
    // its record holds index 5 and no second copy of the object.
    peer.m_pPeer = holder.m_Members[1].get();
    const QByteArray bytes = StoreWith([&](CArchive& a_Archive) {
        a_Archive.WriteObject(&holder);
        a_Archive.WriteObject(&y);
        a_Archive.WriteObject(&peer);
    });
    // The 02 00 after the holder's class record is the member count, not a reference to object 2.
    // 03 80 then names class X for the second member, and the final 05 00 is the peer's reference
    // to that member.
    const QByteArray expected = kNewHolder + Hex("02 00") + kNewX + DWord(1) + Hex("03 80") + DWord(2) + kNewY +
                                DWord(3) + kNewPeer + Hex("05 00");
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    LoadWith(bytes, [](CArchive& a_Archive) {
        // The reading order must match the writing order, since the indexes are counted anew while
        // loading. The holder also has to stay alive for as long as the peer's pointer is used.
        const auto pHolder = a_Archive.ReadOwnedObject<CTestHolder>();
        const auto pY = a_Archive.ReadOwnedObject<CTestY>();
        const auto pPeer = a_Archive.ReadOwnedObject<CTestPeer>();
        ASSERT_EQ(pHolder->m_Members.size(), 2u);
        EXPECT_EQ(static_cast<CTestX*>(pHolder->m_Members[1].get())->m_Value, 2u);
        EXPECT_EQ(pY->m_Value, 3u);
        EXPECT_EQ(pPeer->m_pPeer, pHolder->m_Members[1].get());
    });
}

TEST(ArchiveObjects, ARecordLargerThanTheWriteBlockReachesTheDeviceWhole)
{
    // 20,000 members of 6 bytes each: the record spans several blocks.
    constexpr quint32 kCount = 20000;
    CTestHolder holder;
    for (quint32 i = 0; i < kCount; ++i)
        holder.m_Members.push_back(std::make_unique<CTestX>(i));
    const QByteArray bytes = StoreWith([&](CArchive& a_Archive) { a_Archive.WriteObject(&holder); });
    // 20,000 is 0x4E20, so the count is stored as 20 4E. The first member carries the class
    // record; the others get by with the class tag 03 80, as the holder class and the holder took
    // indexes 1 and 2.
    QByteArray expected = kNewHolder + Hex("20 4E") + kNewX + DWord(0);
    for (quint32 i = 1; i < kCount; ++i)
        expected += Hex("03 80") + DWord(i);
    // Compared as a single truth value, so that a mismatch does not print some 120,000 bytes.
    EXPECT_TRUE(bytes == expected);

    // A device that refuses the bytes fails the object that wrote them.
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    CArchive storing(&readOnly, CArchive::EMode::Store);
    // The holder is big enough for its bytes to be handed to the device during WriteObject, so the
    // failure comes from that call and not from a later one.
    EXPECT_EQ(FailureOf([&] { storing.WriteObject(&holder); }), ECause::WriteFailed);
}

TEST(ArchiveObjects, ListsOfRawPointersAreWrittenAsCountAndObjects)
{
    CTestX a(1), b(2);
    const QList<CTestX*> list{&a, &b};
    // A QList of plain pointers gives the same form as a vector of unique_ptr, and writing does
    // not take the objects over: a and b stay on the stack.
    const QByteArray bytes = StoreWith([&](CArchive& a_Archive) { a_Archive.WriteObList(list); });
    EXPECT_EQ(bytes, Hex("02 00") + kNewX + DWord(1) + Hex("01 80") + DWord(2));
}

TEST(ArchiveObjects, FortyThousandObjectsCrossIntoTheBigTags)
{
    constexpr int kCount = 40000;
    std::vector<std::unique_ptr<CTestX>> list;
    for (int i = 0; i < kCount; ++i)
        list.push_back(std::make_unique<CTestX>(quint32(i)));
    CTestY y1(1), y2(2);
    const QByteArray bytes = StoreWith([&](CArchive& a_Archive) {
        a_Archive.WriteObList(list);  // X is index 1, member i is index i + 2
        a_Archive.WriteObject(list[0].get());
        a_Archive.WriteObject(list[32764].get());  // index 0x7FFE, the last small tag
        a_Archive.WriteObject(list[32765].get());  // index 0x7FFF
        a_Archive.WriteObject(list[39999].get());  // index 40001
        a_Archive.WriteObject(&y1);                // class Y 40002, y1 40003
        a_Archive.WriteObject(&y2);                // y2 40004, its class by a big class tag
        a_Archive.WriteObject(&y2);
    });

    QByteArray expected = Hex("40 9C") + kNewX + DWord(0);
    // The class tag stays at two bytes for all these members, even those whose own index is past
    // 0x7FFF. The size of a tag depends on the index it refers to, and class X keeps index 1.
    for (int i = 1; i < kCount; ++i)
        expected += Hex("01 80") + DWord(quint32(i));
    // The word 0x7FFF announces that a DWord index follows, so the last index that fits a small
    // tag is 0x7FFE. Index 0x7FFF itself already needs the long form, FF 7F and then FF 7F 00 00;
    // 40001 is 0x9C41 and becomes FF 7F 41 9C 00 00.
    expected +=
        Hex("02 00"
            "FE 7F"
            "FF 7F FF 7F 00 00"
            "FF 7F 41 9C 00 00");
    expected += kNewY + DWord(1);
    // In the long form the class mark is the top bit of the DWord: class Y has index 40002 =
    // 0x9C42, which gives 0x80009C42. The new-class record for y1 just before has no index in it
    // and so looks the same as ever.
    expected += Hex("FF 7F 42 9C 00 80") + DWord(2);
    expected += Hex("FF 7F 44 9C 00 00");
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_EQ(bytes, expected);

    bool atEnd = false;
    LoadWith(
        bytes,
        [](CArchive& a_Archive) {
            const auto loaded = a_Archive.ReadObList<CTestX>();
            ASSERT_EQ(loaded.size(), size_t(kCount));
            EXPECT_EQ(loaded[39999]->m_Value, 39999u);
            // These four reads return objects that the loaded list already owns, so the raw
            // pointers are only compared. Their indexes lie on both sides of the switch to long
            // tags.
            EXPECT_EQ(a_Archive.ReadObject(nullptr), loaded[0].get());
            EXPECT_EQ(a_Archive.ReadObject(nullptr), loaded[32764].get());
            EXPECT_EQ(a_Archive.ReadObject(nullptr), loaded[32765].get());
            EXPECT_EQ(a_Archive.ReadObject(nullptr), loaded[39999].get());
            const auto y1 = a_Archive.ReadOwnedObject<CTestY>();
            const auto y2 = a_Archive.ReadOwnedObject<CTestY>();
            EXPECT_EQ(y2->m_Value, 2u);
            EXPECT_EQ(a_Archive.ReadObject(&CTestY::ClassInfo()), y2.get());
        },
        &atEnd);
    // Shows that the reads above used up the stored bytes, with nothing left behind the last
    // reference.
    EXPECT_TRUE(atEnd);
}

TEST(ArchiveObjects, StoringAClassThatCannotBeCreatedIsRefused)
{
    const CTestUnsaved unsaved;
    // The refusal comes while storing, before a record could reach a file that no reader would be
    // able to load.
    EXPECT_EQ(FailureOf([&] { StoreWith([&](CArchive& a_Archive) { a_Archive.WriteObject(&unsaved); }); }),
              ECause::BadClass);
}

TEST(ArchiveObjects, HostileObjectRecordsAreRefused)
{
    using CReader = std::function<void(CArchive&)>;
    // Own frees the object in case a record that should be refused loads after all.
    const CReader readAny = [](CArchive& a_Archive) { Own(a_Archive.ReadObject(nullptr)); };
    // For records whose fault is in the second object. The first one is kept alive during the
    // second read, because the faulty tag may refer to it.
    const CReader readTwo = [](CArchive& a_Archive) {
        const auto first = Own(a_Archive.ReadObject(nullptr));
        Own(a_Archive.ReadObject(nullptr));
    };
    // An owned list needs distinct objects that are not null. A second member given as 02 00 would
    // refer to the first one and give it two owners, so a reference is refused here although
    // ReadObject would accept it.
    const CReader readShapes = [](CArchive& a_Archive) { a_Archive.ReadObList<CShape>(); };
    // In most of these cases the holder has already been created when one of its members fails, so
    // the refusal has to come out through the half-read holder.
    const CReader readHolder = [](CArchive& a_Archive) { a_Archive.ReadOwnedObject<CTestHolder>(); };
    // The index cases count as the archive does. After one X record the class is 1 and the object
    // 2, so 02 80 names an object as a class and 01 00 a class as an object. The peer is object 2
    // and names itself while its own record is still being read. In the list count case the word
    // FFFF announces a DWord count, here 0x00010000 = 65536 members, with a single one following.
    const CRefusalCase cases[] = {
        {"unknown class", Hex("FF FF 00 00 07 00") + "CNobody" + DWord(0), readAny, ECause::BadClass},
        {"base class by name", Hex("FF FF FF FF 06 00") + "CShape", readAny, ECause::BadClass},
        {"other schema", Hex("FF FF 01 00 06 00") + "CTestX" + DWord(0), readAny, ECause::BadSchema},
        {"empty class name", Hex("FF FF 00 00 00 00"), readAny, ECause::BadClass},
        {"class name too long", Hex("FF FF 00 00 41 00") + QByteArray(65, 'C'), readAny, ECause::BadClass},
        {"class name cut", Hex("FF FF 00 00 06 00") + "CTes", readAny, ECause::BadLength},
        {"record cut", kNewX + Hex("01 00"), readAny, ECause::EndOfFile},
        {"class never read", Hex("05 80") + DWord(0), readAny, ECause::BadIndex},
        {"big class never read", Hex("FF 7F 05 00 00 80") + DWord(0), readAny, ECause::BadIndex},
        {"object as class", kNewX + DWord(0) + Hex("02 80") + DWord(0), readTwo, ECause::BadIndex},
        {"object not read yet", Hex("03 00"), readAny, ECause::BadIndex},
        {"big object not read yet", Hex("FF 7F 00 00 01 00"), readAny, ECause::BadIndex},
        {"class as object", kNewX + DWord(0) + Hex("01 00"), readTwo, ECause::BadIndex},
        {"peer refers to itself", kNewPeer + Hex("02 00"), readAny, ECause::BadIndex},
        {"wrong base in list", Hex("01 00") + kNewY + DWord(0), readShapes, ECause::BadClass},
        {"wrong base later in list", Hex("02 00") + kNewX + DWord(0) + kNewY + DWord(0), readShapes, ECause::BadClass},
        {"null in list", Hex("01 00 00 00"), readShapes, ECause::BadIndex},
        {"shared member in list", Hex("02 00") + kNewX + DWord(0) + Hex("02 00"), readShapes, ECause::BadIndex},
        {"list count past data", Hex("FF FF 00 00 01 00") + kNewX + DWord(0), readShapes, ECause::BadLength},
        {"holder cut in its second member", kNewHolder + Hex("03 00") + kNewX + DWord(1) + Hex("03 80 02"), readHolder,
         ECause::EndOfFile},
        {"holder with a foreign member",
         kNewHolder + Hex("02 00") + kNewX + DWord(1) + Hex("FF FF 00 00 07 00") + "CNobody", readHolder,
         ECause::BadClass},
        {"object where a holder belongs", kNewX + DWord(0), readHolder, ECause::BadClass},
    };
    ExpectRefusals(cases);
}

TEST(ArchiveObjects, EveryCutOfANestedRecordIsRefusedWithoutLeaks)
{
    CTestHolder outer;
    auto pInner = std::make_unique<CTestHolder>();
    pInner->m_Members.push_back(std::make_unique<CTestX>(7));
    outer.m_Members.push_back(std::make_unique<CTestX>(5));
    outer.m_Members.push_back(std::move(pInner));
    outer.m_Members.push_back(std::make_unique<CTestX>(9));
    const QByteArray whole = StoreWith([&](CArchive& a_Archive) { a_Archive.WriteObject(&outer); });
    // Runs from an empty file to one byte short of the whole, so the cuts fall in tags, names,
    // counts and values at both levels of nesting.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        // Only the presence of a cause is checked, since the cause itself changes with the place
        // of the cut.
        EXPECT_TRUE(LoadFailure(whole.left(length),
                                [](CArchive& a_Archive) { return a_Archive.ReadOwnedObject<CTestHolder>(); }));
    }
    // The uncut record has to load, which shows that the failures above come from the missing
    // bytes and not from the record's form.
    const auto pLoaded = LoadWith(whole, [](CArchive& a_Archive) { return a_Archive.ReadOwnedObject<CTestHolder>(); });
    ASSERT_EQ(pLoaded->m_Members.size(), 3u);
    EXPECT_EQ(static_cast<CTestHolder*>(pLoaded->m_Members[1].get())->m_Members.size(), 1u);
}

TEST(ArchiveObjects, WhatAFailedReadHadLoadedCannotBeReferredToLater)
{
    // A caller that goes on reading after a refusal may still name the classes
    // read so far, but no object that was freed with the failed record.
    const auto readHolder = [](CArchive& a_Archive) { a_Archive.ReadOwnedObject<CTestHolder>(); };
    const auto readShapes = [](CArchive& a_Archive) { a_Archive.ReadObList<CShape>(); };
    const struct {
        const char* m_Name;
        QByteArray m_Bytes;
        std::function<void(CArchive&)> m_FailingRead;
        QByteArray m_FreedObjectTag;
        QByteArray m_ClassXTag;
    } failures[] = {
        // Holder class 1, holder 2, X class 3, first member 4, then a member of no known class.
        {"holder", kNewHolder + Hex("02 00") + kNewX + DWord(1) + Hex("FF FF 00 00 07 00") + "CNobody", readHolder,
         Hex("04 00"), Hex("03 80")},
        // X class 1, first member 2, then a member of another base (class Y 3).
        {"list", Hex("02 00") + kNewX + DWord(1) + kNewY, readShapes, Hex("02 00"), Hex("01 80")},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.m_Name);
        const auto readOn = [&](const QByteArray& a_Next) {
            // Both failing records end with the class name that causes the refusal. The list
            // record even leaves out Y's value, because the class is refused before its data is
            // read. The archive therefore stands exactly at a_Next when reading goes on.
            return LoadWith(failure.m_Bytes + a_Next, [&](CArchive& a_Archive) {
                EXPECT_EQ(FailureOf([&] { failure.m_FailingRead(a_Archive); }), ECause::BadClass);
                return FailureOf([&] {
                    const auto pObject = Own(a_Archive.ReadObject(&CShape::ClassInfo()));
                    // Reached only if the read succeeds, which is expected for the class tag
                    // followed by the value 7.
                    EXPECT_EQ(static_cast<CTestX*>(pObject.get())->m_Value, 7u);
                });
            });
        };
        // The tag holds the index of the first member, which was loaded and then freed with the
        // failed record. Accepting it would return a dangling pointer.
        EXPECT_EQ(readOn(failure.m_FreedObjectTag), ECause::BadIndex);
        // The class index is still valid, so 03 80 or 01 80 with a new value creates a fresh
        // CTestX; nullopt means that nothing failed.
        EXPECT_EQ(readOn(failure.m_ClassXTag + DWord(7)), std::nullopt);
    }
}

TEST(ArchiveObjects, NestingIsBounded)
{
    // Builds a chain of holders, each the only member of the one before. The outermost counts as
    // depth 1, so the loop adds a_Depth - 1 more.
    const auto nested = [](int a_Depth) {
        auto pOuter = std::make_unique<CTestHolder>();
        CTestHolder* pInnermost = pOuter.get();
        for (int i = 1; i < a_Depth; ++i) {
            auto pNext = std::make_unique<CTestHolder>();
            // The raw pointer is taken before the move empties pNext. The object itself stays
            // where it is, so the pointer remains good for adding the next level.
            CTestHolder* pNextRaw = pNext.get();
            pInnermost->m_Members.push_back(std::move(pNext));
            pInnermost = pNextRaw;
        }
        return StoreWith([&](CArchive& a_Archive) { a_Archive.WriteObject(pOuter.get()); });
    };
    const auto readHolder = [](CArchive& a_Archive) { return a_Archive.ReadOwnedObject<CTestHolder>(); };
    EXPECT_EQ(LoadFailure(nested(CArchive::kMaxObjectDepth), readHolder), std::nullopt);
    // One level past the limit is refused on loading, while exactly kMaxObjectDepth levels still
    // load. Storing the deeper chain succeeds, so the bound is one that the reader keeps.
    EXPECT_EQ(LoadFailure(nested(CArchive::kMaxObjectDepth + 1), readHolder), ECause::BadLength);
}
