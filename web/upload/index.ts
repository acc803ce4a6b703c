// The upload workflow's public face: the wizard and the album photo viewer that the event
// workspace's album rows mount. Nothing is routed here.
export { AlbumPhotoViewer } from "./viewer/AlbumPhotoViewer";
export type { AlbumPhotoViewerProps } from "./viewer/AlbumPhotoViewer";
export { UploadWizard } from "./wizard/UploadWizard";
export type { UploadWizardProps } from "./wizard/useUploadWizard";
