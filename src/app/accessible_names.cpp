/*
 * Lets a control answer WM_GETOBJECT with an accessible object whose name, description and role
 * come from an annotation source. Everything else comes from the control's own object or the
 * standard one. AnswerAccessibleObject obtains that inner object, wraps it in AnnotatedAccessible
 * and returns the wrapper as the message result. The wrapper asks the source on every query, so a
 * changed annotation shows up without rebuilding the object. It holds one reference to the inner
 * object and releases it when its own last reference goes.
 */
#include "app/accessible_names.h"

#include <oleacc.h>

#include "sysaccess/system_library.h"
#include "sysaccess/win_text.h"

namespace {

// The control's own object with the annotation's name, description and
// role; everything else is the control's own.
class AnnotatedAccessible final : public IAccessible {
 public:
  // Takes over the caller's reference to inner; the destructor releases it.
  AnnotatedAccessible(HWND control, IAccessible* inner, AnnotationSource source)
      : control_(control), inner_(inner), source_(source) {}
  AnnotatedAccessible(const AnnotatedAccessible&) = delete;
  AnnotatedAccessible& operator=(const AnnotatedAccessible&) = delete;

  // IUnknown
  STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // Only these three interfaces are answered by the wrapper. Any other interface is requested
    // from inner, and inner's own pointer is returned.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // Navigation and window look-ups are the control's own.
    return inner_->QueryInterface(riid, object);
  }
  STDMETHODIMP_(ULONG) AddRef() override { return InterlockedIncrement(&references_); }
  STDMETHODIMP_(ULONG) Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return inner_->GetTypeInfoCount(count); }
  STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return inner_->GetTypeInfo(index, locale, info);
  }
  STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                             DISPID* ids) override {
    return inner_->GetIDsOfNames(riid, names, count, locale, ids);
  }
  STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                      VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
    return inner_->Invoke(id, riid, locale, flags, params, result, exception, argument);
  }

  // IAccessible: what the annotation says about the control itself.
  STDMETHODIMP get_accName(VARIANT child, BSTR* name) override {
    AccessibleAnnotation annotation;
    // The name is overridden whenever hasName is set, so an empty name can be given on purpose.
    // The description is overridden only when it is non-empty.
    if (IsSelf(child) && Annotation(annotation) && annotation.hasName)
      return Text(annotation.name, name);
    return inner_->get_accName(child, name);
  }
  STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override {
    AccessibleAnnotation annotation;
    if (IsSelf(child) && Annotation(annotation) && !annotation.description.empty())
      return Text(annotation.description, description);
    return inner_->get_accDescription(child, description);
  }
  STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override {
    AccessibleAnnotation annotation;
    // A role of 0 leaves the control's own role in place.
    if (role != nullptr && IsSelf(child) && Annotation(annotation) && annotation.role != 0) {
      VariantInit(role);
      role->vt = VT_I4;
      role->lVal = annotation.role;
      return S_OK;
    }
    return inner_->get_accRole(child, role);
  }

  // IAccessible: the control's own answers.
  STDMETHODIMP get_accParent(IDispatch** parent) override { return inner_->get_accParent(parent); }
  STDMETHODIMP get_accChildCount(long* count) override { return inner_->get_accChildCount(count); }
  STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override {
    return inner_->get_accChild(child, object);
  }
  STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override {
    return inner_->get_accValue(child, value);
  }
  STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override {
    return inner_->get_accState(child, state);
  }
  STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override { return inner_->get_accHelp(child, help); }
  STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return inner_->get_accHelpTopic(file, child, topic);
  }
  STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return inner_->get_accKeyboardShortcut(child, shortcut);
  }
  STDMETHODIMP get_accFocus(VARIANT* child) override { return inner_->get_accFocus(child); }
  STDMETHODIMP get_accSelection(VARIANT* children) override {
    return inner_->get_accSelection(children);
  }
  STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override {
    return inner_->get_accDefaultAction(child, action);
  }
  STDMETHODIMP accSelect(long flags, VARIANT child) override { return inner_->accSelect(flags, child); }
  STDMETHODIMP accLocation(long* left, long* top, long* width, long* height,
                           VARIANT child) override {
    return inner_->accLocation(left, top, width, height, child);
  }
  STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return inner_->accNavigate(direction, start, end);
  }
  STDMETHODIMP accHitTest(long left, long top, VARIANT* child) override {
    return inner_->accHitTest(left, top, child);
  }
  STDMETHODIMP accDoDefaultAction(VARIANT child) override { return inner_->accDoDefaultAction(child); }
  STDMETHODIMP put_accName(VARIANT child, BSTR name) override { return inner_->put_accName(child, name); }
  STDMETHODIMP put_accValue(VARIANT child, BSTR value) override {
    return inner_->put_accValue(child, value);
  }

 private:
  // Private, so only Release can delete the object.
  ~AnnotatedAccessible() { inner_->Release(); }

  // Other child ids, such as items inside the control, get the control's own answers.
  static bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  // Asked afresh: a control gone since has nothing more to say.
  bool Annotation(AccessibleAnnotation& annotation) const {
    // IsWindow is checked first, so the source is never called with a destroyed handle.
    return IsWindow(control_) && source_(control_, annotation);
  }
  static HRESULT Text(const std::string& text, BSTR* out) {
    if (out == nullptr) return E_POINTER;
    *out = SysAllocString(Wide(text).c_str());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  // Starts at one reference, held by the creator.
  LONG references_ = 1;
  HWND control_;
  IAccessible* inner_;
  AnnotationSource source_;
};

// Active Accessibility's library is not a known DLL: it is loaded from the
// system folder by full path, never imported, so no copy beside the elevated
// program can stand in for it.
using ObjectFromLresultFn = HRESULT(WINAPI*)(LRESULT, REFIID, WPARAM, void**);
using CreateStdAccessibleObjectFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using LresultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, IUnknown*);

}  // namespace

bool AnswerAccessibleObject(HWND control, WPARAM wParam, LPARAM lParam, LRESULT ownAnswer,
                            AnnotationSource source, LRESULT& result) {
  // Only the client object is annotated. Other object ids return false, so the control's own
  // answer is used.
  if (static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT)) return false;
  // Function-local statics look each function up only once per process.
  static const auto objectFromLresult = SystemFunction<ObjectFromLresultFn>("oleacc.dll", "ObjectFromLresult");
  static const auto createStdAccessibleObject =
      SystemFunction<CreateStdAccessibleObjectFn>("oleacc.dll", "CreateStdAccessibleObject");
  static const auto lresultFromObject = SystemFunction<LresultFromObjectFn>("oleacc.dll", "LresultFromObject");
  if (objectFromLresult == nullptr || createStdAccessibleObject == nullptr || lresultFromObject == nullptr)
    return false;  // the control's own answer stands
  IAccessible* inner = nullptr;
  // A positive answer means the control supplied its own object; zero means it supplied none.
  if (ownAnswer > 0) {
    // The control's own object (a link control has one), taken back from
    // its answer so that it can be wrapped.
    if (FAILED(objectFromLresult(ownAnswer, IID_IAccessible, wParam, reinterpret_cast<void**>(&inner))))
      inner = nullptr;
  }
  // Falls back to the standard accessible object for the client area.
  if (inner == nullptr &&
      FAILED(createStdAccessibleObject(control, OBJID_CLIENT, IID_IAccessible,
                                       reinterpret_cast<void**>(&inner)))) {
    return false;
  }
  auto* annotated = new AnnotatedAccessible(control, inner, source);
  // LresultFromObject takes its own reference to the wrapper. A result of zero or below is a
  // failure, and the Release below then frees the wrapper.
  result = lresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(annotated));
  annotated->Release();  // the answer holds its own reference
  return result > 0;
}
