#pragma once
// What an AGIPicture holds besides the resource, identity and dirty flags of every resource item:
// the background-image settings, the step-drawing state, the drawn screens and their bitmaps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/impl_access.h"
#include "halvex/picture.h"
#include "pictures/picture_bitmaps.h"
#include "storage/resource_identity.h"

namespace halvex {

struct HALVEX_INTERNAL AGIPicture::Impl : ResourceIdentity {
    Impl();
    ~Impl();

    void BkgdImgFile(const std::string &Value);
    void BkgdPosition(const std::string &Value);
    void BkgdSize(const std::string &Value);
    void BkgdTrans(int32_t Value);
    void BkgdShow(bool Value);
    uint8_t PriBase();
    void PriBase(uint8_t Value);
    std::vector<uint8_t> VisData();
    std::vector<uint8_t> PriData();
    PenStatus CurrentToolStatus() const;
    int32_t DrawPos() const;
    void DrawPos(int32_t &NewPos);
    bool StepDraw() const;
    void StepDraw(bool Value);
    bool ObjOnWater(uint8_t X, uint8_t Y, uint8_t Length);
    AGIColors PixelControl(uint8_t X, uint8_t Y, uint8_t Length);
    AGIColors VisPixel(uint8_t X, uint8_t Y);
    AGIColors PriPixel(uint8_t X, uint8_t Y);
    AGIColors PixelPriority(uint8_t X, uint8_t Y);
    void SetPicture(AGIPicture &CopyPicture);
    void Export(const std::string &ExportFile, bool ResetDirty);
    void ID(const std::string &NewID);
    void Import(const std::string &ImportFile);
    void Clear();
    void Load();
    void Unload();
    void Save();
    void SetPictureData(std::vector<uint8_t> &PicData);
    int32_t VisualBMP();
    int32_t PriorityBMP();

    void InitInGame(uint8_t ResNum, uint8_t VOL, int32_t Loc);
    // Draws the screens and builds both bitmaps; error 610 when a bitmap cannot be made.
    void BuildBMPs();
    // Writes the keys beyond ID and Description into the picture's section after a renumber.
    void WriteRenumberedKeys();

    // Redraws when the screens are out of date; a failure leaves the screens as drawn.
    void RefreshScreens();
    void RequirePoint(uint8_t X, uint8_t Y) const;
    void WriteProperties();
    // "BkgdShow", "BkgdTrans", "BkgdPosn" and "BkgdSize" of `section`.
    void WriteBackgroundKeys(const std::string &section);
    PictureScreens &Screens();

    std::string bkgdImgFile_;
    std::string bkgdPosition_;
    std::string bkgdSize_;
    int32_t bkgdTrans_ = 0;
    bool bkgdShow_ = false;
    uint8_t priBase_ = 48;
    bool screensCurrent_ = false;
    int32_t drawPos_ = -1;
    bool stepDraw_ = false;
    PenStatus toolStatus_;
    int32_t errLevel_ = 0;
    std::unique_ptr<PictureScreens> screens_;
    // After the screens: its sections show their memory, so it is destroyed first.
    PictureBitmaps bitmaps_;
};

} // namespace halvex
