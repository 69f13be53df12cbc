#pragma once

#include "model/Image.h"

#include <QImage>

#include <memory>

struct TImageControl;

// The picture record of a client, project or user (its logo or picture), read on first
// use through the owner's image reference and kept while the owner refers to it. One routine
// for all three owners: showing the picture, storing a new one, deleting and copying it.
// Whoever changes the record held refers the owner to Held() and updates the owner.
class TPictureHolder
{
public:
    TPictureHolder(const TRepObject& Owner, const TReferenceField& ImageRef)
        : v_Owner(Owner), v_ImageRef(ImageRef)
    {
    }
    TPictureHolder(const TPictureHolder&) = delete;
    TPictureHolder& operator=(const TPictureHolder&) = delete;

    // The record, read on first use; nullptr when the owner has none.
    const Cls_Image* Get();
    // The record held, without reading.
    const Cls_Image* Held() const { return v_Image.get(); }

    // Shows the picture in the control; whether there is a record and a picture to show.
    bool LoadInto(TImageControl& TheImage);
    // The picture, or a 1 x 1 opaque white picture when there is none or it cannot be read.
    QImage GetBitmap();
    // Stores the control's picture: into the record held (a new one sized like the
    // control, when there is none); a control without picture deletes the record.
    void SaveFrom(const TImageControl& TheImage);
    // Deletes the record when there is one.
    void Delete();
    // For a new owner: holds a new, inserted copy of Source, or nothing without Source.
    void CopyFrom(const Cls_Image* Source);

private:
    const TRepObject& v_Owner;
    TReferenceField v_ImageRef;
    std::unique_ptr<Cls_Image> v_Image;
};
