/*
 * Lets code that creates the common open and save dialogs through COM run against objects that
 * answer from a DialogScript and write back into it what was asked of them. ScriptOpenDialog or
 * ScriptSaveDialog registers a factory, the factory makes a new dialog for each creation, and the
 * dialog builds its result items from the script's paths. The test and the dialogs share the
 * script, so it can still be read when the dialogs are gone. Fill in the answers before the run
 * and keep the returned registration alive during it, because its destructor revokes the class.
 */
#pragma once

// Stand-ins for the platform's common item dialogs, registered for their class ids, so that a test decides what the
// dialog answers (a failed result, no type, an item without path) and sees what the run asked of it.

#include <qelui/core/text/Strings.h>

#include <objbase.h>
#include <shlwapi.h>
#include <shobjidl.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace qelui::dialogs::testing {

using qelcore::UTF16String;

/// Reference counting and the interfaces that an object answers for.
template <class Interface>
class Counted : public Interface {
public:
    explicit Counted(std::initializer_list<IID> answers) : mAnswers(answers) {}
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        // IID_IUnknown needs no entry of its own, as it matches at the first listed answer; with
        // an empty list even that request would fail. The ids that each class in this header lists
        // lie on one inheritance chain, so the same pointer serves for each of them.
        for (const IID& answer : mAnswers)
            if (id == answer || id == IID_IUnknown) {
                *object = static_cast<Interface*>(this);
                this->AddRef();
                return S_OK;
            }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Keeps the count in a local, because the member is gone once the object has deleted
        // itself.
        const ULONG left = --mReferences;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    // Virtual, so that the delete in Release also destroys the members of the derived class, such
    // as the path of a PathItem.
    virtual ~Counted() = default;

private:
    std::vector<IID> mAnswers;
    // Starts at 1 for whoever called new, so a new object is handed over without an AddRef: its
    // creator passes that reference on or releases it.
    ULONG mReferences = 1;
};

/// An item with a file-system path, or with none when the path is empty.
class PathItem final : public Counted<IShellItem> {
public:
    explicit PathItem(UTF16String path) : Counted({IID_IShellItem}), mPath(std::move(path)) {}

    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetParent(IShellItem**) override { return E_NOTIMPL; }
    // Answers two kinds of name. A request for the file-system path fails with E_FAIL when mPath
    // is empty, while the parent-relative name is "virtual item" with or without a path. The
    // caller frees the string with CoTaskMemFree, as SHStrDupW allocates it that way.
    HRESULT STDMETHODCALLTYPE GetDisplayName(SIGDN kind, LPWSTR* name) override
    {
        *name = nullptr;
        if (kind == SIGDN_FILESYSPATH && !mPath.empty())
            return SHStrDupW(mPath.c_str(), name);
        if (kind == SIGDN_PARENTRELATIVEPARSING)
            return SHStrDupW(L"virtual item", name);
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE GetAttributes(SFGAOF, SFGAOF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Compare(IShellItem*, SICHINTF, int*) override { return E_NOTIMPL; }

private:
    UTF16String mPath;
};

class PathItems final : public Counted<IShellItemArray> {
public:
    explicit PathItems(std::vector<UTF16String> paths) : Counted({IID_IShellItemArray}), mPaths(std::move(paths)) {}

    HRESULT STDMETHODCALLTYPE BindToHandler(IBindCtx*, REFGUID, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPropertyStore(GETPROPERTYSTOREFLAGS, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPropertyDescriptionList(REFPROPERTYKEY, REFIID, void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributes(SIATTRIBFLAGS, SFGAOF, SFGAOF*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCount(DWORD* count) override
    {
        *count = static_cast<DWORD>(mPaths.size());
        return S_OK;
    }
    // The caller receives the new item's first reference. With two paths, index 1 gives the second
    // item, and index 2 gives null and E_INVALIDARG.
    HRESULT STDMETHODCALLTYPE GetItemAt(DWORD index, IShellItem** item) override
    {
        *item = index < mPaths.size() ? new PathItem(mPaths[index]) : nullptr;
        return *item ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE EnumItems(IEnumShellItems**) override { return E_NOTIMPL; }

private:
    std::vector<UTF16String> mPaths;
};

/// What the stand-in answers, and what the run asked of it.
struct DialogScript {
    // Answers.
    HRESULT showResult = S_OK;
    // An empty string in the list makes an item without a file-system path. An empty list makes
    // GetResult fail, while GetResults still succeeds with an array of count 0 and does not look
    // at resultFails.
    std::vector<UTF16String> chosenPaths; ///< Of GetResults, and the first one of GetResult.
    bool resultFails = false;
    UINT typeIndex = 1; ///< Counts from 1; 0 is no type.
    UTF16String typedName;

    // What the run did.
    FILEOPENDIALOGOPTIONS options = FOS_OVERWRITEPROMPT | FOS_PATHMUSTEXIST;
    UTF16String title;
    UTF16String fileName;
    // Each SetFileTypes call appends, so a script used for two runs holds the types of both, in
    // order.
    std::vector<std::pair<UTF16String, UTF16String>> types;
    UINT selectedType = 0;
    int shows = 0;
    // Advise calls minus Unadvise calls: 0 after a run means that each sink was withdrawn, 1 that
    // one is still registered.
    int advised = 0;
    std::vector<HRESULT> fileOkAnswers;
};

/// A common item dialog that plays its script: Show asks the advised sink once, as the user's OK would, and then
/// answers the script's result.
template <class Interface>
class ScriptedDialog : public Counted<Interface> {
public:
    ScriptedDialog(std::shared_ptr<DialogScript> script, IID own)
        : Counted<Interface>({own, IID_IFileDialog, IID_IModalWindow}), mScript(std::move(script))
    {}

    // The sink's answer is recorded and not acted on: even if OnFileOk returns S_FALSE, which
    // keeps a real dialog open, Show returns showResult at once.
    HRESULT STDMETHODCALLTYPE Show(HWND) override
    {
        ++mScript->shows;
        if (mEvents)
            mScript->fileOkAnswers.push_back(mEvents->OnFileOk(this));
        return mScript->showResult;
    }
    HRESULT STDMETHODCALLTYPE SetFileTypes(UINT count, const COMDLG_FILTERSPEC* specs) override
    {
        for (UINT i = 0; i < count; ++i)
            mScript->types.emplace_back(specs[i].pszName, specs[i].pszSpec);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetFileTypeIndex(UINT index) override
    {
        mScript->selectedType = index;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFileTypeIndex(UINT* index) override
    {
        *index = mScript->typeIndex;
        return S_OK;
    }
    // Holds one sink and takes no reference to it: a second Advise replaces the first, and the
    // sink must live until Unadvise. The cookie is always 1, and Unadvise ignores it.
    HRESULT STDMETHODCALLTYPE Advise(IFileDialogEvents* events, DWORD* cookie) override
    {
        mEvents = events;
        ++mScript->advised;
        *cookie = 1;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unadvise(DWORD) override
    {
        mEvents = nullptr;
        --mScript->advised;
        return S_OK;
    }
    // Replaces the whole set, so a run that wants to keep the initial flags has to read them with
    // GetOptions first and add its own.
    HRESULT STDMETHODCALLTYPE SetOptions(FILEOPENDIALOGOPTIONS options) override
    {
        mScript->options = options;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetOptions(FILEOPENDIALOGOPTIONS* options) override
    {
        *options = mScript->options;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetDefaultFolder(IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetFolder(IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetFolder(IShellItem**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCurrentSelection(IShellItem**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetFileName(LPCWSTR name) override
    {
        mScript->fileName = name;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetFileName(LPWSTR* name) override { return SHStrDupW(mScript->typedName.c_str(), name); }
    HRESULT STDMETHODCALLTYPE SetTitle(LPCWSTR title) override
    {
        mScript->title = title;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetOkButtonLabel(LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetFileNameLabel(LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetResult(IShellItem** item) override
    {
        *item = nullptr;
        if (mScript->resultFails || mScript->chosenPaths.empty())
            return E_UNEXPECTED;
        *item = new PathItem(mScript->chosenPaths.front());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddPlace(IShellItem*, FDAP) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetDefaultExtension(LPCWSTR) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Close(HRESULT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetClientGuid(REFGUID) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE ClearClientData() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetFilter(IShellItemFilter*) override { return S_OK; }

protected:
    std::shared_ptr<DialogScript> mScript;
    IFileDialogEvents* mEvents = nullptr;
};

class ScriptedOpenDialog final : public ScriptedDialog<IFileOpenDialog> {
public:
    explicit ScriptedOpenDialog(std::shared_ptr<DialogScript> script)
        : ScriptedDialog(std::move(script), IID_IFileOpenDialog)
    {}

    // Succeeds even with no paths, so an empty choice shows up as a count of 0. The array takes
    // its own copy of the list, and later changes to the script do not reach it.
    HRESULT STDMETHODCALLTYPE GetResults(IShellItemArray** items) override
    {
        *items = new PathItems(mScript->chosenPaths);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetSelectedItems(IShellItemArray**) override { return E_NOTIMPL; }
};

class ScriptedSaveDialog final : public ScriptedDialog<IFileSaveDialog> {
public:
    explicit ScriptedSaveDialog(std::shared_ptr<DialogScript> script)
        : ScriptedDialog(std::move(script), IID_IFileSaveDialog)
    {}

    HRESULT STDMETHODCALLTYPE SetSaveAsItem(IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetProperties(IPropertyStore*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetCollectedProperties(IPropertyDescriptionList*, WINBOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE GetProperties(IPropertyStore**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ApplyProperties(IShellItem*, IPropertyStore*, HWND, IFileOperationProgressSink*) override
    {
        return E_NOTIMPL;
    }
};

/// Makes scripted dialogs, or fails to, as when the platform has none.
template <class Dialog>
class ScriptedDialogFactory final : public Counted<IClassFactory> {
public:
    /// A null script makes every creation fail.
    explicit ScriptedDialogFactory(std::shared_ptr<DialogScript> script)
        : Counted({IID_IClassFactory}), mScript(std::move(script))
    {}

    // The new dialog has one reference, QueryInterface adds the caller's to make two, and Release
    // drops the first. When the id is refused no reference is added, so the same Release destroys
    // the dialog and the output stays null.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID id, void** object) override
    {
        *object = nullptr;
        if (!mScript)
            return E_FAIL;
        auto* dialog = new Dialog(mScript);
        const HRESULT result = dialog->QueryInterface(id, object);
        dialog->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    std::shared_ptr<DialogScript> mScript;
};

/// Registers a factory for a class id in this apartment for as long as it lives.
class ScRegisteredClass {
public:
    ScRegisteredClass(REFCLSID id, IClassFactory* factory)
    {
        CoRegisterClassObject(id, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &mCookie);
        // COM takes its own reference when it registers the factory, so the creator's is given up
        // here and the caller must not release it again.
        factory->Release();
    }
    ~ScRegisteredClass() { CoRevokeClassObject(mCookie); }
    // A copy would revoke the same cookie a second time.
    ScRegisteredClass(const ScRegisteredClass&) = delete;
    ScRegisteredClass& operator=(const ScRegisteredClass&) = delete;

private:
    DWORD mCookie = 0;
};

/// Scripts the open dialog; a null script makes it impossible to create.
inline ScRegisteredClass ScriptOpenDialog(std::shared_ptr<DialogScript> script)
{
    // The braces build the result directly in the caller's object, as the deleted copy constructor
    // requires. The caller has to keep it: a discarded result revokes the class at once.
    return {CLSID_FileOpenDialog, new ScriptedDialogFactory<ScriptedOpenDialog>(std::move(script))};
}

// Follows the same rules for the save dialog's class id; both registrations may share one script.
inline ScRegisteredClass ScriptSaveDialog(std::shared_ptr<DialogScript> script)
{
    return {CLSID_FileSaveDialog, new ScriptedDialogFactory<ScriptedSaveDialog>(std::move(script))};
}

} // namespace qelui::dialogs::testing
