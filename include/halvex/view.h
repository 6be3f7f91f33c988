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

class ViewLink;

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

    uint8_t Height() const { return height_; }
    void Height(uint8_t Value);
    uint8_t Width() const { return width_; }
    void Width(uint8_t Value);
    AGIColors TransColor() const { return transColor_; }
    void TransColor(AGIColors Value);

    // Back to a 1 x 1 cel of colour 0 with transparent colour 0.
    void Clear();

    uint8_t Index() const { return index_; }

    // Library-internal members.
    void DeleteCelBMP(LibKey);
    void FlipCel(LibKey);
    void SetIndex(LibKey, uint8_t Index);
    void SetMirrored(LibKey, bool Mirrored);
    void SetParent(LibKey, std::shared_ptr<ViewLink> Parent);

private:
    size_t Offset(uint8_t x, uint8_t y) const { return static_cast<size_t>(y) * width_ + x; }
    uint8_t StoredColumn(uint8_t xPos) const;
    void Changed();
    void FreeBitmap();

    uint8_t width_ = 1;
    uint8_t height_ = 1;
    AGIColors transColor_ = agBlack;
    std::vector<AGIColors> pixels_; // row-major: (x, y) at y * Width + x
    uint8_t index_ = 0;
    bool bitmapBuilt_ = false;
    bool changed_ = false;
    int32_t bitmapSection_ = 0;
    int32_t previousBitmap_ = 0;
    int32_t deviceContext_ = 0;
    bool mirrored_ = false;
    bool bitmapMirrored_ = false;
    std::shared_ptr<ViewLink> parent_;
};

// The ordered cels of one loop (shared by the two loops of a mirrored pair); at most 255.
class HALVEX_API AGICels {
public:
    // Cel lists are made by loops.
    explicit AGICels(LibKey) {}

    // The cel at 0-based position Index, reached the way the list is being reached.
    std::shared_ptr<AGICel> Item(uint8_t Index);
    int32_t Count() const { return static_cast<int32_t>(cels_.size()); }

    // Inserts a new cel at Pos (255 appends); Pos receives the position used.
    std::shared_ptr<AGICel> Add(uint8_t &Pos, uint8_t CelWidth = 1, uint8_t CelHeight = 1,
                                AGIColors TransColor = agBlack);
    std::shared_ptr<AGICel> Add(const uint8_t &Pos = 255, uint8_t CelWidth = 1,
                                uint8_t CelHeight = 1, AGIColors TransColor = agBlack);

    void Remove(int32_t Index);

    // Library-internal members.
    void SetMirrored(LibKey, bool Mirrored) { mirrored_ = Mirrored; }
    void SetParent(LibKey, std::shared_ptr<ViewLink> Parent);

private:
    std::vector<std::shared_ptr<AGICel>> cels_;
    std::shared_ptr<ViewLink> parent_;
    bool mirrored_ = false;
};

// One loop of a view: its cel list and its mirror pairing.
class HALVEX_API AGILoop {
public:
    AGILoop();

    // Leaves any pair and takes copies of SourceLoop's cels as SourceLoop shows them.
    void CopyLoop(AGILoop &SourceLoop);
    uint8_t Index() const { return index_; }
    bool Mirrored() const { return mirrorPair_ != 0; }
    // The cel list, handing out its cels mirrored when this loop is the mirror of a pair.
    std::shared_ptr<AGICels> Cels();
    // Position of the other loop of the pair; error 611 for an unpaired loop.
    uint8_t MirrorLoop();
    // Dissolves the pair; both loops keep their look.
    void UnMirror();

    // Library-internal members.
    void SetCels(LibKey, std::shared_ptr<AGICels> Cels);
    // The cel list as it is, its mirror-access flag untouched.
    const std::shared_ptr<AGICels> &CelList(LibKey) const { return cels_; }
    void SetIndex(LibKey, uint8_t Index) { index_ = Index; }
    void MirrorPair(LibKey, int16_t Value) { mirrorPair_ = Value; }
    int16_t MirrorPair(LibKey) const { return mirrorPair_; }
    void SetParent(LibKey, std::shared_ptr<ViewLink> Parent);

private:
    std::shared_ptr<AGILoop> Partner();
    void MarkDirty();

    std::shared_ptr<AGICels> cels_;
    int16_t mirrorPair_ = 0;
    uint8_t index_ = 0;
    std::shared_ptr<ViewLink> parent_;
};

// The ordered loops of a view; at most 255.
class HALVEX_API AGILoops {
public:
    AGILoops() = default;

    // Inserts a new loop without cels at Pos (255 appends); Pos receives the position used.
    std::shared_ptr<AGILoop> Add(uint8_t &Pos);
    std::shared_ptr<AGILoop> Add(const uint8_t &Pos = 255);
    std::shared_ptr<AGILoop> Item(uint8_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(loops_.size()); }
    void Remove(uint8_t Index);

    // A snapshot of the loops in position order.
    std::vector<std::shared_ptr<AGILoop>> NewEnum() const { return loops_; }

    // Library-internal member.
    void SetParent(LibKey, std::shared_ptr<ViewLink> Parent) { parent_ = std::move(Parent); }

private:
    void Renumber();
    void MarkDirty();

    std::vector<std::shared_ptr<AGILoop>> loops_;
    std::shared_ptr<ViewLink> parent_;
};

template <class Item> class ResourceCollection;

// One view resource: its identity in the game, its bytes, and their decoded loops and cels.
class HALVEX_API AGIView : public AGIResourceForwarder<AGIView> {
public:
    AGIView();
    ~AGIView() override;
    AGIView(const AGIView &) = delete;
    AGIView &operator=(const AGIView &) = delete;

    // The view's own resource, the same object for the view's whole life.
    std::shared_ptr<AGIResource> Resource() const { return res_; }

    // Back to the default view: one loop holding one 1 x 1 cel of colour 0.
    void Clear() override;
    // Makes this view a copy of CopyView: ID, description, resource, bytes, loops and flags.
    void SetView(AGIView &CopyView);

    const std::string &Description() const { return description_; }
    void Description(const std::string &NewDescription);
    const std::string &ID() const { return id_; }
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

    // Library-internal members.
    void GetDirtyFlags(LibKey, bool &IsDirty, bool &LoopsBuilt, bool &PropsDirty) const;
    void SetID(LibKey, const std::string &NewID) { id_ = NewID; }
    std::shared_ptr<AGILoops> GetLoops(LibKey) const { return loops_; }
    void SetDirty(LibKey, bool Dirty) { dirty_ = Dirty; }
    void SetPropsDirty(LibKey, bool PropsDirty) { propsDirty_ = PropsDirty; }
    void BuildLoops(LibKey);
    void InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);

private:
    void WriteDefaultView();
    void CompileView();
    std::shared_ptr<AGILoops> NewLoops(bool WithParent) const;

    std::shared_ptr<AGIResource> res_;
    std::string id_ = "NewView";
    std::string description_;
    bool dirty_ = false;
    bool propsDirty_ = false;
    bool loopsBuilt_ = false;
    std::shared_ptr<AGILoops> loops_;
    std::string viewDescription_;
    std::shared_ptr<ViewLink> link_;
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

    // Library-internal members.
    void LoadView(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear(LibKey);

private:
    std::unique_ptr<ResourceCollection<AGIView>> items_;
};

} // namespace halvex
