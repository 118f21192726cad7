/*
 * Draws the samples of one trend buffer as lines and asks for a redraw when new ones arrive. Load
 * takes the buffer index, the number of points and the channel formats from the image. Update then
 * compares the buffer's running count with the last one seen, and Draw walks the samples from
 * oldest to newest. The buffer is looked up by index at each use and is not owned here; when there
 * is none, nothing is drawn.
 */
#include "simulator/core/trend/TrendElement.h"

#include "format/ImageLayout.h"
#include "simulator/core/image/HmiImage.h"
#include "simulator/core/lcd/Surface.h"
#include "simulator/core/runtime/SimContext.h"
#include "simulator/core/screen/PanelDisplay.h"
#include "simulator/core/trend/TrendBuffer.h"

#include <algorithm>
#include <array>

bool CTrendElement::Load(std::uint32_t a_Id)
{
    // Cleared before the first check, so a failed load leaves no channels and Draw returns early.
    m_Channels.clear();
    m_SeenCount = 0;
    if (!CElement::Load(a_Id))
        return false;
    const CImageView& view = m_Panel.GetImage().GetView();
    const std::uint32_t data = GetTypeDataOffset();
    const std::uint32_t length = view.Byte(data) * ImageLayout::kSizedRecordUnit;
    // The length must reach the channel table, or the subtraction that limits the channel count
    // below would wrap around.
    if (length < ImageLayout::kTrendChannelTableOffset || !view.Contains(data, length))
        return false;
    m_BufferIndex = view.Word(data + ImageLayout::kTrendBufferIndexOffset);
    m_Points = view.Word(data + ImageLayout::kTrendPointsOffset);
    // Only the channel offsets that the record holds.
    const std::uint32_t count = std::min<std::uint32_t>(view.Word(data + ImageLayout::kTrendChannelCountOffset),
                                                        (length - ImageLayout::kTrendChannelTableOffset) / 4);
    // Channel values lie packed in the sample: a 2-byte channel followed by a float gives the
    // offsets 0 and 2.
    std::uint32_t offset = 0;
    for (std::uint32_t c = 0; c < count; ++c) {
        const std::uint32_t at = view.Dword(data + ImageLayout::kTrendChannelTableOffset + 4 * c);
        // The first missing record ends the list, because later offsets depend on its value size.
        // The channels found so far are kept.
        const std::uint8_t* record = at ? view.Bytes(at, ImageLayout::kTrendChannelRecordLength) : nullptr;
        if (!record)
            break;
        CChannel channel{CDataFormat(std::span(record, ImageLayout::kTrendChannelRecordLength)), offset};
        offset += channel.m_Format.GetValueSize();
        m_Channels.push_back(channel);
    }
    return true;
}

const CTrendBuffer* CTrendElement::GetBuffer() const
{
    return m_Panel.GetContext().GetTrends().GetBuffer(m_BufferIndex);
}

bool CTrendElement::Update()
{
    if (const CTrendBuffer* buffer = GetBuffer(); buffer && buffer->GetCount() != m_SeenCount) {
        m_SeenCount = buffer->GetCount();
        Invalidate();
    }
    return CElement::Update();
}

void CTrendElement::Draw(CSurface& a_Surface)
{
    const CTrendBuffer* buffer = GetBuffer();
    if (!buffer || m_Points == 0 || m_Channels.empty())
        return;
    const int width = m_Rect.Width();
    const int height = m_Rect.Height();
    std::vector<std::uint8_t> sample(buffer->GetSampleSize());
    std::vector<CLcdPoint> previous(m_Channels.size());
    std::uint32_t drawn = 0;
    for (std::uint32_t i = 0; i < m_Points; ++i) {
        // Indices of samples not yet taken are skipped without counting as drawn, so a part-filled
        // graph starts at the left edge. With 5 points, 2 samples and a width of 100, the samples
        // land at x 0 and 25.
        if (!buffer->GetSample(m_Points - 1 - i, sample))
            continue;
        // A graph of one point has no steps to divide its width into.
        const int x = m_Points > 1 ? static_cast<int>(std::int64_t(width) * drawn / (m_Points - 1)) : 0;
        for (std::size_t c = 0; c < m_Channels.size(); ++c) {
            const CChannel& channel = m_Channels[c];
            // A channel reaching past the sample reads only what the sample holds.
            std::array<std::uint8_t, 8> value{};
            if (channel.m_Offset < sample.size())
                std::copy_n(sample.begin() + channel.m_Offset,
                            std::min<std::size_t>(channel.m_Format.GetValueSize(), sample.size() - channel.m_Offset),
                            value.begin());
            // The scale is turned over so that larger values lie higher: with a height of 50,
            // length 0 gives y 49 and length 49 gives y 0.
            const CLcdPoint point(x, height - 1 - channel.m_Format.ScaleToPixels(value, height));
            // The first sample has no predecessor to join, so it is a single dot.
            if (drawn == 0)
                a_Surface.SetPixel(point.x, point.y, true);
            else
                a_Surface.DrawLine(previous[c], point, true);
            previous[c] = point;
        }
        ++drawn;
    }
}
