/*
 * Describes classes at run time, tests them against their bases and creates objects from them.
 * Register fills one map that Find reads, and CreateObject runs the factory of the class found.
 * The map keeps only addresses, so a registered CRuntimeClass has to live as long as lookups can
 * happen.
 */
#include "model/archive/RuntimeClass.h"

#include <map>
#include <string>

namespace {
// Built on first use, so registrars in other files may run in any order.
std::map<std::string, const CRuntimeClass*, std::less<>>& Registry()
{
    static std::map<std::string, const CRuntimeClass*, std::less<>> s_Classes;
    return s_Classes;
}
}  // namespace

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const
{
    return m_Factory != nullptr ? m_Factory() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* a_pBase) const
{
    // The walk starts at the class itself, so a class counts as derived from itself; a null
    // a_pBase gives false.
    for (const CRuntimeClass* pClass = this; pClass != nullptr; pClass = pClass->m_pBase) {
        if (pClass == a_pBase)
            return true;
    }
    return false;
}

bool ClassRegistry::Register(const CRuntimeClass& a_Class)
{
    if (!a_Class.IsCreatable())
        return false;
    return Registry().emplace(a_Class.Name(), &a_Class).second;
}

const CRuntimeClass* ClassRegistry::Find(QByteArrayView a_Name)
{
    const auto& classes = Registry();
    const auto it = classes.find(std::string_view(a_Name.data(), size_t(a_Name.size())));
    return it != classes.end() ? it->second : nullptr;
}

const CRuntimeClass& CObject::ClassInfo()
{
    static const CRuntimeClass s_Class("CObject", 0xFFFF, nullptr, nullptr);
    return s_Class;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &ClassInfo();
}

void CObject::Serialize(CArchive&) {}
