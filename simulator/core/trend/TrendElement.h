#pragma once

#include "simulator/core/screen/Element.h"
#include "simulator/core/value/DataFormat.h"

#include <cstdint>
#include <vector>

class CTrendBuffer;

// The trend graph: the samples of one trend buffer drawn as one polyline per
// channel, older samples left, across the element's width.
class CTrendElement : public CElement {
public:
    using CElement::CElement;

    bool Load(std::uint32_t a_Id) override;
    // Invalidated whenever its buffer took a new sample.
    bool Update() override;
    void Draw(CSurface& a_Surface) override;

    std::uint32_t GetBufferIndex() const { return m_BufferIndex; }
    std::uint32_t GetPoints() const { return m_Points; }
    std::size_t GetChannelCount() const { return m_Channels.size(); }

private:
    struct CChannel {
        CDataFormat m_Format;
        std::uint32_t m_Offset = 0;  // where its value lies in a sample
    };

    const CTrendBuffer* GetBuffer() const;

    std::uint32_t m_BufferIndex = 0;
    std::uint32_t m_Points = 0;
    std::vector<CChannel> m_Channels;
    std::uint32_t m_SeenCount = 0;
};
