#pragma once
// The pictures of the screen tree's items, keyed by their resource ids
// (191-209), drawn here in one style and made once.
#include <QIcon>

// An empty icon for an id that is not a tree picture.
QIcon TreeIcon(int a_ResourceId);
