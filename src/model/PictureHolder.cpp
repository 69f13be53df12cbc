#include "model/PictureHolder.h"

#include "model/ImageControl.h"

// The owner may have been refreshed from the store since (a child list read again), so
// the record held must still be the one it refers to.
const Cls_Image* TPictureHolder::Get()
{
    if (!v_Image || v_Image->GetID() != v_Owner.GetRelation(v_ImageRef).ObjID)
        v_Image = v_Owner.GetRelated<Cls_Image>(v_ImageRef);
    return v_Image.get();
}

bool TPictureHolder::LoadInto(TImageControl& TheImage)
{
    if (const Cls_Image* image = Get())
        image->LoadImage(TheImage);
    else
        TheImage.Bitmap = QImage();
    return v_Image && TheImage.Bitmap.width() != 0;
}

QImage TPictureHolder::GetBitmap()
{
    const Cls_Image* image = Get();
    QImage bitmap = image ? image->GetBitmap() : QImage();
    if (bitmap.isNull()) {
        bitmap = QImage(1, 1, QImage::Format_ARGB32);
        bitmap.fill(Qt::white);
    }
    return bitmap;
}

// The record that the owner refers to is the one replaced or deleted, also when no screen
// has shown it before, so that no picture record is left behind unreferenced.
void TPictureHolder::SaveFrom(const TImageControl& TheImage)
{
    Get();
    if (TheImage.Bitmap.width() != 0) {
        if (!v_Image) {
            auto image = Cls_Image::CreateNew();
            image->SetWidth(TheImage.Size.width());
            image->SetHeight(TheImage.Size.height());
            image->SaveImage(TheImage);
            image->Insert();
            v_Image = std::move(image);
            return;
        }
        v_Image->SaveImage(TheImage);
        v_Image->Update();
    } else {
        Delete();
    }
}

void TPictureHolder::Delete()
{
    if (!Get())
        return;
    v_Image->Delete();
    v_Image.reset();
}

void TPictureHolder::CopyFrom(const Cls_Image* Source)
{
    v_Image.reset();
    if (!Source)
        return;
    std::unique_ptr<Cls_Image> image = Source->CopyObject(true);
    image->Insert();
    v_Image = std::move(image);
}
