#pragma once

#include "model/Client.h"
#include "model/PictureHolder.h"
#include "objectstore/ChildList.h"
#include "objectstore/RecordClass.h"

class Cls_Image;
struct TImageControl;

// A user of the program: the project owner's data (name, address, telephone, logo) and the
// user's clients.
//
// Ownership: the user owns its logo record and its client list with the clients in it.
// Client pointers handed out stay the list's.
class Cls_User : public TRecordClass<Cls_User, 2>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TStringField Fld_Email{2, "Fld_Email"};
    static constexpr TStringField Fld_Telephone{3, "Fld_Telephone"};
    static constexpr TStringField Fld_Address{4, "Fld_Address"};
    static constexpr TIntegerField Fld_UserType{5, "Fld_UserType", 1};
    static constexpr TReferenceField Fld_Image{6, "Image"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_Email, Fld_Telephone,
                                              Fld_Address, Fld_UserType, Fld_Image);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    QString GetEmail() const { return Get(Fld_Email); }
    void SetEmail(const QString& TheVal) { Set(Fld_Email, TheVal); }
    QString GetTelephone() const { return Get(Fld_Telephone); }
    void SetTelephone(const QString& TheVal) { Set(Fld_Telephone, TheVal); }
    QString GetAddress() const { return Get(Fld_Address); }
    void SetAddress(const QString& TheVal) { Set(Fld_Address, TheVal); }
    int GetUserType() const { return Get(Fld_UserType); }
    void SetUserType(int TheVal) { Set(Fld_UserType, TheVal); }

    std::unique_ptr<Cls_Image> GetImage() const;
    void SetImage(const Cls_Image* TheImage);
    TObjectRef GetImageRef() const { return GetRelation(Fld_Image); }
    // A new list of the stored clients of this user.
    std::vector<std::unique_ptr<Cls_Client>> GetAllClient() const;

    // The user's name, or the e-mail address without one: how documents name their author.
    QString GetAuthorName() const;
    // The name shown for the signed-in user: the author name, a privileged user's (type 2)
    // followed by " (Privileged User)" in the current language.
    QString GetDisplayName() const;

    // The process-wide list of the users the record service showed after sign-in. It owns
    // its users until replaced or released, which must come before the schema goes.
    static void InstallUsers(std::vector<std::unique_ptr<Cls_User>> Users);
    static const std::vector<std::unique_ptr<Cls_User>>& GetUsers();
    static void ReleaseUsers() { InstallUsers({}); }
    // The first user of that list whose e-mail address equals EMail, ignoring the case of
    // a-z; null without a list or such a user. It stays owned by the list.
    static Cls_User* GetUser(const QString& EMail);

    // Sets the texts and the logo of the image control and updates the user.
    static void SaveUser(Cls_User& TheUser, const QString& TheName, const TImageControl& TheImage,
                         const QString& TheAddress, const QString& ThePhone,
                         const QString& TheEmail);
    // The same for a new user, created and inserted first; the caller owns it.
    static std::unique_ptr<Cls_User> SaveNewUser(const QString& TheName,
                                                 const TImageControl& TheImage,
                                                 const QString& TheAddress, const QString& ThePhone,
                                                 const QString& TheEmail);

    // Reads the client list again.
    void LoadClients();
    bool HasClients() { return !v_Clients.Items().empty(); }
    // Appends a client to the list, which takes it over.
    Cls_Client* AddClient(std::unique_ptr<Cls_Client> TheClient);
    // The client list, sorted in place by name, or by last change with the most recent
    // first.
    const std::vector<std::unique_ptr<Cls_Client>>& GetAvailableClients(bool OrderIsAlphabetic);
    // The first client named TheName ignoring case other than TheClient (any client for
    // nullptr); nullptr when there is none.
    Cls_Client* HasOtherClient(const QString& TheName, const Cls_Client* TheClient);

    // Makes two clients one: the projects of SourceClient (when given and not the target)
    // move to TargetClient, and SourceClient is deleted with its logo and freed.
    Cls_Client& MergeClients(Cls_Client& TargetClient, Cls_Client* SourceClient);
    // A copy of TheClient named with the first free "_1", "_2", ... suffix, with a copy of
    // its logo and copies of all its projects under their own names.
    Cls_Client* CopyClient(Cls_Client& TheClient);
    // Deletes the client with its projects (pictures and contents included) and its logo,
    // and frees it.
    void DeleteClient(Cls_Client& TheClient);

    // Shows the logo in the control; whether there is one.
    bool LoadLogo(TImageControl& TheImage) { return v_Logo.LoadInto(TheImage); }

    // The clients whose name matches the wildcard pattern ignoring case, by name; the
    // list's own objects.
    std::vector<Cls_Client*> Match(const QString& Pattern);

    // Creates the clients of an export file, with their projects, for this user; a client
    // named like one of the user's gets the first free "_1", "_2", ... suffix. Either all
    // of the file is imported or, when anything fails, nothing.
    void ImportClient(const QString& FileName);

private:
    TPictureHolder v_Logo{*this, Fld_Image};
    TChildList<Cls_Client> v_Clients{[this] { return GetAllClient(); }};
};
