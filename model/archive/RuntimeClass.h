#pragma once
// Run-time classes of the persistent model: every class that goes into an
// archive with a class record has one CRuntimeClass (its 8-bit name as stored
// in the files, its schema, how to create it, its base) and is found by name
// in one registry when an archive is loaded.
//
// A persistent class:
//
//     // HMIFrame.h
//     class CHMIFrame : public CObject
//     {
//         DECLARE_SERIAL(CHMIFrame)
//     public:
//         void Serialize(CArchive &a_Archive) override;
//     };
//
//     // HMIFrame.cpp
//     IMPLEMENT_SERIAL(CHMIFrame, CObject, 0)
//
// A class whose record overwrites part of what its default constructor sets
// up may add a constructor taking CLoadTag: the archive then makes its
// objects with that one and leaves out the work the record replaces.
//
// An abstract base that is never created from a file (CGraphElement) uses
// DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC(CGraphElement, CObject): it has a class
// for the is-kind-of checks but no factory and no registry entry.
//
// IMPLEMENT_SERIAL registers the class from a static object in that .cpp.
// qvmodel is a static library, so the linker keeps that object only when
// something else in its .cpp is used; every class that a file can name is
// reached from its owner's code (the project reads CHMIFrame lists, the
// element-type registry creates the elements), which keeps it linked.
#include <QByteArray>

#include <memory>
#include <type_traits>

class CArchive;
class CObject;

class CRuntimeClass {
public:
    using Factory = std::unique_ptr<CObject> (*)();

    // a_Name is the class's 8-bit name; a null a_Factory marks a class that
    // cannot be created from a file.
    constexpr CRuntimeClass(const char* a_Name, quint16 a_Schema, const CRuntimeClass* a_pBase, Factory a_Factory)
        : m_Name(a_Name), m_Schema(a_Schema), m_pBase(a_pBase), m_Factory(a_Factory)
    {
    }
    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    const char* Name() const { return m_Name; }
    quint16 Schema() const { return m_Schema; }
    const CRuntimeClass* Base() const { return m_pBase; }
    bool IsCreatable() const { return m_Factory != nullptr; }
    // An object for a record to fill (CLoadTag); null when the class is not creatable.
    std::unique_ptr<CObject> CreateObject() const;

    // True when this class is a_pBase or derives from it.
    bool IsDerivedFrom(const CRuntimeClass* a_pBase) const;

private:
    const char* m_Name;
    quint16 m_Schema;
    const CRuntimeClass* m_pBase;
    Factory m_Factory;
};

// Chooses the constructor of an object made to be filled from its record.
struct CLoadTag {
    explicit CLoadTag() = default;
};

// The objects an archive makes; their records fill them at once.
template <class T>
std::unique_ptr<CObject> CreateObjectToLoad()
{
    if constexpr (std::is_constructible_v<T, CLoadTag>)
        return std::make_unique<T>(CLoadTag());
    else
        return std::make_unique<T>();
}

// The registry of classes that archives can name. Classes enter it through
// IMPLEMENT_SERIAL at start-up; it is read-only afterwards.
namespace ClassRegistry {
// Adds a creatable class. A second class under a name already taken is
// refused (false) and the first one stays.
bool Register(const CRuntimeClass& a_Class);
// The class stored under this exact 8-bit name, or null.
const CRuntimeClass* Find(QByteArrayView a_Name);
}  // namespace ClassRegistry

// Root of every class that is archived or checked with IsKindOf.
class CObject {
public:
    virtual ~CObject() = default;

    using DeclaredClass = CObject;
    static const CRuntimeClass& ClassInfo();
    virtual const CRuntimeClass* GetRuntimeClass() const;

    // Writes or reads the object's own record; the archive says which.
    virtual void Serialize(CArchive& a_Archive);

    bool IsKindOf(const CRuntimeClass* a_pClass) const { return GetRuntimeClass()->IsDerivedFrom(a_pClass); }
    template <class T>
    bool IsKindOf() const
    {
        return IsKindOf(&T::ClassInfo());
    }

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Keeps a class in the registry; IMPLEMENT_SERIAL defines one per class.
class CClassRegistrar {
public:
    explicit CClassRegistrar(const CRuntimeClass& a_Class) { ClassRegistry::Register(a_Class); }
};

// DeclaredClass names the class whose ClassInfo a derived class without one
// of its own would inherit.
#define DECLARE_DYNAMIC(class_name)          \
public:                                      \
    using DeclaredClass = class_name;        \
    static const CRuntimeClass& ClassInfo(); \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_SERIAL(class_name) DECLARE_DYNAMIC(class_name)

#define QV_IMPLEMENT_RUNTIME_CLASS(class_name, base_name, schema, factory)                         \
    const CRuntimeClass& class_name::ClassInfo()                                                   \
    {                                                                                              \
        /* The chain of classes follows the C++ bases, so that IsKindOf proves a cast. */          \
        static_assert(std::is_base_of_v<base_name, class_name>);                                   \
        static const CRuntimeClass s_Class(#class_name, schema, &base_name::ClassInfo(), factory); \
        return s_Class;                                                                            \
    }                                                                                              \
    const CRuntimeClass* class_name::GetRuntimeClass() const                                       \
    {                                                                                              \
        return &class_name::ClassInfo();                                                           \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_name) QV_IMPLEMENT_RUNTIME_CLASS(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                                        \
    QV_IMPLEMENT_RUNTIME_CLASS(class_name, base_name, schema, &CreateObjectToLoad<class_name>) \
    static const CClassRegistrar s_Registrar_##class_name(class_name::ClassInfo());
