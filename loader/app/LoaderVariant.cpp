/*
 * Defines the two records that set the loader and the transfer program apart.
 */
#include "loader/app/LoaderVariant.h"

const CLoaderVariant g_LoaderVariant = {"QV5200Loader", false, true, ELoaderProgram::Loader, QSize(380, 110)};
const CLoaderVariant g_TransferVariant = {"QV5200Transfer", true, false, ELoaderProgram::Transfer, QSize(420, 184)};
