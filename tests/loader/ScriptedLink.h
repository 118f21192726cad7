/*
 * Replaces the real link under CDownloadProtocol: the test and the links from ScriptedLinkFactory
 * share one CScript, held by reference, so it must outlive both the factory and the links.
 */
#pragma once

#include "loader/core/Frame.h"
#include "loader/core/Link.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

// A link that records what is written and hands out prepared transfers, one
// per read; an empty optional is a read that times out.
struct CScript {
    std::vector<std::vector<std::uint8_t>> m_Written;
    std::deque<std::optional<std::vector<std::uint8_t>>> m_Transfers;
    bool m_WriteFails = false;
    int m_Reads = 0;
};

class CScriptedLink : public CLink {
public:
    explicit CScriptedLink(CScript& a_Script) : m_Script(a_Script) {}

    int GetMaxFrame() override { return 64; }
    bool Open() override { return true; }
    bool Close() override { return true; }
    ELinkOpenResult LastOpenResult() const override { return ELinkOpenResult::Opened; }

    bool Write(const std::uint8_t* a_Data, int a_Count, int) override
    {
        // Recorded even when the write is set to fail.
        m_Script.m_Written.emplace_back(a_Data, a_Data + a_Count);
        return !m_Script.m_WriteFails;
    }

    bool ReadFrame(std::uint8_t* a_Buffer, int a_Size, int) override
    {
        ++m_Script.m_Reads;
        // Clears what an earlier reply left: after a 7-byte transfer the rest of the buffer is 0.
        std::memset(a_Buffer, 0, static_cast<std::size_t>(a_Size));
        // An empty queue times out too, but only a queued empty optional is taken off.
        if (m_Script.m_Transfers.empty() || !m_Script.m_Transfers.front()) {
            if (!m_Script.m_Transfers.empty())
                m_Script.m_Transfers.pop_front();
            return false;
        }
        const std::vector<std::uint8_t> transfer = *m_Script.m_Transfers.front();
        m_Script.m_Transfers.pop_front();
        // Bytes beyond the buffer are dropped, and validity is judged on what was kept.
        const std::size_t kept = std::min(transfer.size(), static_cast<std::size_t>(a_Size));
        std::copy_n(transfer.begin(), kept, a_Buffer);
        return DownloadFrame::IsValid(a_Buffer, kept);
    }

private:
    CScript& m_Script;
};

inline CLinkFactory ScriptedLinkFactory(CScript& a_Script)
{
    return [&a_Script](const CLinkSettings&) { return std::make_unique<CScriptedLink>(a_Script); };
}
