// The upload workflow's public face: the wizard and the album photo viewer that the event
// workspace's album rows mount. Nothing is routed here.
export { AlbumPhotoViewer } from "./AlbumPhotoViewer";
export type { AlbumPhotoViewerProps } from "./AlbumPhotoViewer";
export { UploadWizard } from "./UploadWizard";
export type { UploadWizardProps } from "./useUploadWizard";
