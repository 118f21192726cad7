#pragma once
// The trend sampling table: one buffer per distinct (register, period,
// points) of the project's trend graphs, which the panel fills whatever
// screen it shows. Rebuilt from the trend graphs at every compile, never
// stored; compiled as its own section of the image:
//
//     DWORD n; n DWORD offsets of the keys; n 24-byte keys
//     key: DWORD 0; the 12-byte address record; DWORD period; DWORD points
//
// A key met for the first time goes to the front, so the table lists the
// buffers in the reverse order of their first trend graph.
#include "model/address/Addr.h"

#include <array>
#include <vector>

class CCompileContext;
class CRH450Project;

struct TrendSampleKey {
    static constexpr int kSize = 24;

    TrendSampleKey() = default;
    TrendSampleKey(const CAddr::Record& a_Address, int a_SamplingPeriod, int a_Points);
    bool operator==(const TrendSampleKey& a_Other) const = default;

    std::array<quint8, kSize> m_Bytes{};
};

class CTrendSampleTable {
public:
    // Nothing changes for a key already held; a new one goes to the front.
    void Add(const TrendSampleKey& a_Key);
    void Clear() { m_Keys.clear(); }
    // Walks the screens in list order and each screen's elements in drawing
    // order. An address whose register left its protocol is reset, as its
    // compile would, so the keys hold what the panel is sent.
    void Rebuild(CRH450Project& a_Project);
    // Position of the equal key; the number of keys when none is equal.
    int IndexOf(const TrendSampleKey& a_Key) const;
    int IndexOf(const CAddr& a_Address, int a_SamplingPeriod, int a_Points) const;
    // Appends the section as the table stands.
    void Compile(CCompileContext& a_Context) const;

    const std::vector<TrendSampleKey>& GetKeys() const { return m_Keys; }

private:
    std::vector<TrendSampleKey> m_Keys;
};
