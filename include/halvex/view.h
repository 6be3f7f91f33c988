#pragma once
// Views: cels, cel lists, loops with mirrored pairs, loop lists, the view object and the game's
// view collection.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/export.h"
#include "halvex/resource.h"
#include "halvex/types.h"

namespace halvex {

// A cel's pixels as a two-dimensional array indexed [x][y]: Width columns of Height values each.
using CelPixels = std::vector<std::vector<AGIColors>>;

// One picture of a view: up to 160 x 168 pixels with one colour marked transparent.
class HALVEX_API AGICel {
public:
    AGICel();
    ~AGICel();
    AGICel(const AGICel &) = delete;
    AGICel &operator=(const AGICel &) = delete;

    // The pixels; reached through a mirror loop, a left-right flipped copy.
    CelPixels AllCelData() const;
    // Replaces the pixels exactly as given (never flipped); error 614 when the bounds differ from
    // Width x Height.
    void AllCelData(const CelPixels &Value);

    // One pixel; through a mirror loop column xPos is stored column Width - 1 - xPos.
    AGIColors CelData(uint8_t xPos, uint8_t yPos) const;
    void CelData(uint8_t xPos, uint8_t yPos, AGIColors Value);

    // Handle of a memory device context holding the cel as a 32-bit top-down bitmap in the game
    // colours. It stays the same until the cel changes; it is freed when the bitmap is next
    // rebuilt, when the cel is cleared and when it is released.
    int32_t CelBMP();

    // Makes this cel a copy of what SourceCel shows.
    void CopyCel(const AGICel &SourceCel);

    uint8_t Height() const;
    void Height(uint8_t Value);
    uint8_t Width() const;
    void Width(uint8_t Value);
    AGIColors TransColor() const;
    void TransColor(AGIColors Value);

    // Back to a 1 x 1 cel of colour 0 with transparent colour 0.
    void Clear();

    uint8_t Index() const;

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The ordered cels of one loop (shared by the two loops of a mirrored pair); at most 255.
class HALVEX_API AGICels {
public:
    ~AGICels();
    AGICels(const AGICels &Other);
    AGICels &operator=(const AGICels &Other);

    // The cel at 0-based position Index, reached the way the list is being reached.
    std::shared_ptr<AGICel> Item(uint8_t Index);
    int32_t Count() const;

    // Inserts a new cel at Pos (255 appends); Pos receives the position used.
    std::shared_ptr<AGICel> Add(uint8_t &Pos, uint8_t CelWidth = 1, uint8_t CelHeight = 1,
                                AGIColors TransColor = agBlack);
    std::shared_ptr<AGICel> Add(const uint8_t &Pos = 255, uint8_t CelWidth = 1,
                                uint8_t CelHeight = 1, AGIColors TransColor = agBlack);

    void Remove(int32_t Index);

private:
    friend struct ImplAccess;
    // Cel lists are made by loops.
    AGICels();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One loop of a view: its cel list and its mirror pairing.
class HALVEX_API AGILoop {
public:
    AGILoop();
    ~AGILoop();
    AGILoop(const AGILoop &Other);
    AGILoop &operator=(const AGILoop &Other);

    // Leaves any pair and takes copies of SourceLoop's cels as SourceLoop shows them.
    void CopyLoop(AGILoop &SourceLoop);
    uint8_t Index() const;
    bool Mirrored() const;
    // The cel list, handing out its cels mirrored when this loop is the mirror of a pair.
    std::shared_ptr<AGICels> Cels();
    // Position of the other loop of the pair; error 611 for an unpaired loop.
    uint8_t MirrorLoop();
    // Dissolves the pair; both loops keep their look.
    void UnMirror();

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The ordered loops of a view; at most 255.
class HALVEX_API AGILoops {
public:
    AGILoops();
    ~AGILoops();
    AGILoops(const AGILoops &Other);
    AGILoops &operator=(const AGILoops &Other);

    // Inserts a new loop without cels at Pos (255 appends); Pos receives the position used.
    std::shared_ptr<AGILoop> Add(uint8_t &Pos);
    std::shared_ptr<AGILoop> Add(const uint8_t &Pos = 255);
    std::shared_ptr<AGILoop> Item(uint8_t Index) const;
    int32_t Count() const;
    void Remove(uint8_t Index);

    // A snapshot of the loops in position order.
    std::vector<std::shared_ptr<AGILoop>> NewEnum() const;

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One view resource: its identity in the game, its bytes, and their decoded loops and cels.
class HALVEX_API AGIView : public AGIResourceForwarder<AGIView> {
public:
    AGIView();
    ~AGIView() override;
    AGIView(const AGIView &) = delete;
    AGIView &operator=(const AGIView &) = delete;

    // The view's own resource, the same object for the view's whole life.
    std::shared_ptr<AGIResource> Resource() const;

    // Back to the default view: one loop holding one 1 x 1 cel of colour 0.
    void Clear() override;
    // Makes this view a copy of CopyView: ID, description, resource, bytes, loops and flags.
    void SetView(AGIView &CopyView);

    const std::string &Description() const;
    void Description(const std::string &NewDescription);
    const std::string &ID() const;
    // NewID receives the value as stored (cut to 64 characters).
    void ID(std::string &NewID);
    void ID(const std::string &NewID);

    void Export(const std::string &ExportFile) override { Export(ExportFile, true); }
    void Export(const std::string &ExportFile, bool ResetDirty);
    void Import(const std::string &ImportFile);
    bool IsDirty() const;
    void Load();
    void Unload();
    void Save();

    // The loops, decoded from the bytes when they changed since the last decoding.
    std::shared_ptr<AGILoops> Loops();
    // The description text stored inside the view resource.
    const std::string &ViewDescription() const;
    void ViewDescription(const std::string &NewText);
    // Pairs TargetLoop as the mirror of SourceLoop (both among loops 0-7).
    void SetMirror(uint8_t TargetLoop, uint8_t SourceLoop);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The open game's views, keyed by number.
class HALVEX_API AGIViews {
public:
    AGIViews();
    ~AGIViews();
    AGIViews(const AGIViews &) = delete;
    AGIViews &operator=(const AGIViews &) = delete;

    // The highest view number present; 0 when there is none.
    int16_t Max() const;
    bool Exists(uint8_t ResNum) const;
    // Adds view ResNum to the game (a copy of NewView when given) and saves it at once.
    std::shared_ptr<AGIView> Add(uint8_t ResNum, const std::shared_ptr<AGIView> &NewView = nullptr);
    std::shared_ptr<AGIView> Item(uint8_t Index) const;
    std::shared_ptr<AGIView> operator[](uint8_t Index) const { return Item(Index); }
    int32_t Count() const;
    void Remove(uint8_t Index);
    // A snapshot of the views in the order they were added.
    std::vector<std::shared_ptr<AGIView>> NewEnum() const;
    void Renumber(uint8_t OldView, uint8_t NewView);

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace halvex
