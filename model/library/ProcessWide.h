#pragma once
// A process-wide reader object made on first use; tests drop it to start over.
#include <memory>

template <class T>
class CProcessWide {
public:
    T& Get()
    {
        if (!m_Instance)
            m_Instance = std::make_unique<T>();
        return *m_Instance;
    }
    void Reset() { m_Instance.reset(); }

private:
    std::unique_ptr<T> m_Instance;
};
