#pragma once
// A record's own archive bytes, written and read without class records.
#include "model/archive/Archive.h"

#include <QBuffer>

#include <memory>

template <class T>
QByteArray StoreRecord(T& a_Record)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CArchive archive(&buffer, CArchive::EMode::Store);
    a_Record.Serialize(archive);
    return buffer.data();
}

template <class T>
void LoadRecord(T& a_Record, const QByteArray& a_Bytes)
{
    QBuffer buffer;
    buffer.setData(a_Bytes);
    buffer.open(QIODevice::ReadOnly);
    CArchive archive(&buffer, CArchive::EMode::Load);
    a_Record.Serialize(archive);
}

// The object an archive makes for a record of class T, filled from a_Bytes.
template <class T>
std::unique_ptr<T> LoadAsTheArchiveMakes(const QByteArray& a_Bytes)
{
    // The class's own factory makes a T.
    std::unique_ptr<T> pObject(static_cast<T*>(T::ClassInfo().CreateObject().release()));
    LoadRecord(*pObject, a_Bytes);
    return pObject;
}
