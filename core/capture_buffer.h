// The one capture in memory: the grabbed 32-bit source image and its converted image in the current colour mode.
#ifndef PICTROVE_CAPTURE_BUFFER_H
#define PICTROVE_CAPTURE_BUFFER_H

#include <cstddef>
#include <cstdint>

struct CaptureBufferRecord {
    uint8_t* SourceHeader;     // 40-byte information header (32 bits, bottom-up); null when there is no capture
    uint8_t* SourcePixels;     // width * height pixels of blue, green, red, unused; bottom row first
    uint8_t* ConvertedInfo;    // 40-byte information header followed by the palette; null when no converted image
    uint8_t* ConvertedPixels;  // bottom-up rows, each padded to 4 bytes
    int32_t  CurrentMode;      // ColorMode of the converted image, 1..5
    int32_t  CropLeft;         // crop inside the source, from its left edge
    int32_t  CropTop;          // and from its top edge (screen orientation)
    int32_t  CropWidth;
    int32_t  CropHeight;
    uint16_t CommittedLeft;    // crop and mode last accepted (a grab, or OK in the adjust dialog)
    uint16_t CommittedTop;
    uint16_t CommittedWidth;
    uint16_t CommittedHeight;
    uint16_t CommittedMode;
    uint8_t  CaptureUnsaved;   // an accepted adjustment that no action has used yet
    uint8_t  SequentialSaved;  // already written by the sequential save; set at start
    void (*SourceRelease)(uint8_t* pixels);  // how SourcePixels is released: null for free(), else a
                                             // block handed over by the grab (the frozen screen's)
    size_t ConvertedBlockBytes;  // the size of the ConvertedPixels block, which a block taken over
                                 // from the capture before may make larger than the image; 0 without one
};

extern CaptureBufferRecord CaptureBuffer;

// Every capture block comes from here and is released with free(). Tests replace it to make a
// chosen request fail; the default is malloc.
extern void* (*ObtainCaptureBlock)(size_t bytes);
void* DefaultObtainCaptureBlock(size_t bytes);

// "There is a capture": the converted info block exists.
bool HasCapture();
// A grabbed source image exists (it may have no converted image after a failed rebuild).
bool HasSourceImage();
// Size of the source image in pixels; 0 when there is none.
int32_t SourceWidth();
int32_t SourceHeight();

// Bytes of the colour table for a bits-per-pixel value: 8, 64, 1024, or 0 for any other value.
uint32_t PaletteSize(int32_t bits);

// Colour mode of a fresh grab. An OptDefCol outside 0..5 is read as 0, "Original"; "Original" takes
// the screen's depth when it is 1, 4, 8 or 24 bits (never "Grayscale"), otherwise "24 Bit".
int32_t InitialColorMode(int32_t optDefCol, int32_t screenBits);

// Rebuilds the converted image from the source: 0 when done; -1 when the info block cannot be
// obtained, -2 when the pixel block cannot be obtained (no converted image after either); -3 when
// the request is impossible (no source, a mode outside 1..5, a crop not inside the source): the
// buffer is then left exactly as it was.
int32_t ConvertCapture(int32_t left, int32_t top, int32_t width, int32_t height, int32_t mode);

// Whether a block of `block` bytes may hold an image of `image` bytes in place of a new one: large
// enough, and at most a quarter larger, so that a small capture never keeps a large one's memory.
bool BlockFitsImage(size_t image, size_t block);

// ConvertCapture offered a block of `spareBytes` for the converted pixels, *spare (or none when
// spare or *spare is null): when the image fits it (BlockFitsImage) the block is taken instead of
// a new one, and *spare is set to null. It is taken only once nothing can fail any more, so after
// -1, -2 or -3 it is still the offerer's, as it was. Its bytes need not be cleared: every byte of
// the image, pad bytes too, is written.
int32_t ConvertCaptureReusing(int32_t left, int32_t top, int32_t width, int32_t height, int32_t mode,
                              uint8_t** spare, size_t spareBytes);

// Releases the four blocks of the capture in the buffer (not a capture set aside, see
// core/capture_life.h, which holds the rest of a capture's life).
void ReleaseCaptureImages();

// Releases a source pixel block the way its record says: free() without a release procedure.
void ReleaseSourcePixels(uint8_t* pixels, void (*release)(uint8_t* pixels));

#endif
