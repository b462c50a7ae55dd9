#pragma once

#include "GalleryParameterTable.h"

#include "engine/ParameterList.h"

//==============================================================================
/** The kit gallery's parameter table: every entry the kit pages add, in their order. */
class GalleryParameterList final : public ParameterList
{
public:
    /** Builds the table from the pages' entries. Message thread; allocates. */
    explicit GalleryParameterList (const GalleryParameterTable& table);

    /** No mix parameters. */
    std::vector<int64_t> getMixIndices() const override;
};
