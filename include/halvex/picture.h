#pragma once
// A picture resource (AGIPicture), its drawing pen record and the game's picture collection
// (AGIPictures).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "halvex/export.h"
#include "halvex/resource.h"
#include "halvex/types.h"

namespace halvex {

template <class Item> class ResourceCollection;
struct PictureScreens;
class PictureBitmaps;

enum EPlotShape : int32_t {
    psCircle = 0,
    psRectangle = 1,
};

enum EPlotStyle : int32_t {
    psSolid = 0,
    psSplatter = 1,
};

// The command bytes of a picture's drawing stream.
enum DrawFunction : int32_t {
    dfEnableVis = 0xF0,
    dfDisableVis = 0xF1,
    dfEnablePri = 0xF2,
    dfDisablePri = 0xF3,
    dfYCorner = 0xF4,
    dfXCorner = 0xF5,
    dfAbsLine = 0xF6,
    dfRelLine = 0xF7,
    dfFill = 0xF8,
    dfChangePen = 0xF9,
    dfPlotPen = 0xFA,
    dfEnd = 0xFF,
};

// The drawing pen. A colour of 16 or more means that screen is not drawn.
struct PenStatus {
    AGIColors VisColor = agNone;
    AGIColors PriColor = agNone;
    EPlotShape PlotShape = psCircle;
    EPlotStyle PlotStyle = psSolid;
    int32_t PlotSize = 0;

    friend bool operator==(const PenStatus &, const PenStatus &) = default;
};

class HALVEX_API AGIPicture : public AGIResourceForwarder<AGIPicture> {
public:
    AGIPicture();
    ~AGIPicture() override;
    AGIPicture(const AGIPicture &) = delete;
    AGIPicture &operator=(const AGIPicture &) = delete;

    // The picture's own resource, the same object for the picture's whole life.
    std::shared_ptr<AGIResource> Resource() const { return res_; }

    // Settings of the background image a picture editor shows behind the picture. Reading works
    // loaded or not; setting needs the picture loaded.
    const std::string &BkgdImgFile() const { return bkgdImgFile_; }
    void BkgdImgFile(const std::string &Value);
    const std::string &BkgdPosition() const { return bkgdPosition_; }
    void BkgdPosition(const std::string &Value);
    const std::string &BkgdSize() const { return bkgdSize_; }
    void BkgdSize(const std::string &Value);
    int32_t BkgdTrans() const { return bkgdTrans_; }
    void BkgdTrans(int32_t Value);
    bool BkgdShow() const { return bkgdShow_; }
    void BkgdShow(bool Value);

    // Error bits of the last drawing: 1 data ended early, 2 colour above 15, 4 unknown command
    // byte, 8 the drawing failed. Reading it draws nothing.
    int32_t BMPErrLevel() const { return errLevel_; }

    // The priority base; 48 unless a game of interpreter 2.936 or later is open.
    uint8_t PriBase();
    void PriBase(uint8_t Value);

    // Copies of the two screens (160 x 168 bytes, index Y * 160 + X), redrawn when out of date.
    std::vector<uint8_t> VisData();
    std::vector<uint8_t> PriData();
    // The pen at DrawPos after the last drawing.
    PenStatus CurrentToolStatus() const;

    // Step drawing: with StepDraw on, only the commands before DrawPos are drawn; DrawPos also
    // chooses where the pen is captured. The setter writes back the position it stored.
    int32_t DrawPos() const;
    void DrawPos(int32_t &NewPos);
    void DrawPos(const int32_t &NewPos);
    bool StepDraw() const;
    void StepDraw(bool Value);

    // Pixel queries; error 621 for a point outside 160 x 168.
    bool ObjOnWater(uint8_t X, uint8_t Y, uint8_t Length);
    AGIColors PixelControl(uint8_t X, uint8_t Y, uint8_t Length = 1);
    AGIColors VisPixel(uint8_t X, uint8_t Y);
    AGIColors PriPixel(uint8_t X, uint8_t Y);
    AGIColors PixelPriority(uint8_t X, uint8_t Y);

    // Makes this picture a copy of `CopyPicture` (properties, resource, bytes, dirty flags).
    void SetPicture(AGIPicture &CopyPicture);

    const std::string &Description() const { return description_; }
    void Description(const std::string &NewDescription);
    void Export(const std::string &ExportFile) override { Export(ExportFile, true); }
    void Export(const std::string &ExportFile, bool ResetDirty);
    const std::string &ID() const { return id_; }
    void ID(const std::string &NewID);
    void Import(const std::string &ImportFile);
    bool IsDirty() const;
    void Clear() override;
    void Load();
    void Unload();
    void Save();
    void SetPictureData(std::vector<uint8_t> &PicData);
    void SetPictureData(const std::vector<uint8_t> &PicData);

    // Handles of the memory device contexts holding the visual and priority screens as 8-bit
    // bitmaps in the game's colours; valid until the next redraw, Unload or destruction.
    int32_t VisualBMP();
    int32_t PriorityBMP();

    // Library-internal members.
    void InitInGame(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void SetID(LibKey, const std::string &NewID) { id_ = NewID; }
    void SetDirty(LibKey, bool Dirty) { dirty_ = Dirty; }
    void SetPropsDirty(LibKey, bool PropsDirty) { propsDirty_ = PropsDirty; }
    void GetDirtyFlags(LibKey, bool &IsDirty, bool &PropsDirty) const;
    // Draws the screens and builds both bitmaps; error 610 when a bitmap cannot be made.
    void BuildBMPs(LibKey);
    // Writes the keys beyond ID and Description into the picture's section after a renumber.
    void WriteRenumberedKeys(LibKey);

private:
    // Redraws when the screens are out of date; a failure leaves the screens as drawn.
    void RefreshScreens();
    void RequirePoint(uint8_t X, uint8_t Y) const;
    void WriteProperties();
    // "BkgdShow", "BkgdTrans", "BkgdPosn" and "BkgdSize" of `section`.
    void WriteBackgroundKeys(const std::string &section);
    PictureScreens &Screens();

    std::shared_ptr<AGIResource> res_;
    std::string id_ = "NewPicture";
    std::string description_;
    std::string bkgdImgFile_;
    std::string bkgdPosition_;
    std::string bkgdSize_;
    int32_t bkgdTrans_ = 0;
    bool bkgdShow_ = false;
    uint8_t priBase_ = 48;
    bool dirty_ = false;
    bool propsDirty_ = false;
    bool screensCurrent_ = false;
    int32_t drawPos_ = -1;
    bool stepDraw_ = false;
    PenStatus toolStatus_;
    int32_t errLevel_ = 0;
    std::unique_ptr<PictureScreens> screens_;
    std::unique_ptr<PictureBitmaps> bitmaps_;
};

class HALVEX_API AGIPictures {
public:
    AGIPictures();
    ~AGIPictures();
    AGIPictures(const AGIPictures &) = delete;
    AGIPictures &operator=(const AGIPictures &) = delete;

    int16_t Max() const;
    bool Exists(uint8_t ResNum) const;
    std::shared_ptr<AGIPicture> Add(uint8_t ResNum,
                                    const std::shared_ptr<AGIPicture> &NewPicture = nullptr);
    std::shared_ptr<AGIPicture> Item(uint8_t Index) const;
    std::shared_ptr<AGIPicture> operator[](uint8_t Index) const { return Item(Index); }
    int32_t Count() const;
    void Remove(uint8_t Index);
    // A snapshot of the pictures in the order they were added.
    std::vector<std::shared_ptr<AGIPicture>> NewEnum() const;
    void Renumber(uint8_t OldPicture, uint8_t NewPicture);

    // Library-internal members.
    void LoadPicture(LibKey, uint8_t ResNum, uint8_t VOL, int32_t Loc);
    void Clear(LibKey);

private:
    std::unique_ptr<ResourceCollection<AGIPicture>> items_;
};

} // namespace halvex
