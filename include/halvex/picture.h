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
    std::shared_ptr<AGIResource> Resource() const;

    // Settings of the background image a picture editor shows behind the picture. Reading works
    // loaded or not; setting needs the picture loaded.
    const std::string &BkgdImgFile() const;
    void BkgdImgFile(const std::string &Value);
    const std::string &BkgdPosition() const;
    void BkgdPosition(const std::string &Value);
    const std::string &BkgdSize() const;
    void BkgdSize(const std::string &Value);
    int32_t BkgdTrans() const;
    void BkgdTrans(int32_t Value);
    bool BkgdShow() const;
    void BkgdShow(bool Value);

    // Error bits of the last drawing: 1 data ended early, 2 colour above 15, 4 unknown command
    // byte, 8 the drawing failed. Reading it draws nothing.
    int32_t BMPErrLevel() const;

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

    const std::string &Description() const;
    void Description(const std::string &NewDescription);
    void Export(const std::string &ExportFile) override { Export(ExportFile, true); }
    void Export(const std::string &ExportFile, bool ResetDirty);
    const std::string &ID() const;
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

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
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

private:
    friend struct ImplAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace halvex
