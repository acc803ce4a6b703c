// Back-end records that only the upload workflow reads and sends.

export interface AlbumPhoto {
  id: string;
  filename: string;
  originalFilename: string | null;
  thumbUrl: string;
  dorsalNumbers: Array<string | number>;
}

export interface AlbumPhotoPage {
  data: AlbumPhoto[];
  meta: { total: number; page: number; totalPages: number };
}

export interface BulkPhotoEntry {
  filename: string;
  originalFilename: string;
}

export interface BulkPhotoRegistration {
  eventId: string;
  albumTitle: string;
  albumFolder: string;
  photos: BulkPhotoEntry[];
  detectDorsals: boolean;
}

export interface OcrPhotoStatus {
  dorsalNumbers: Array<string | number>;
  ocrStatus?: string;
}

export interface OcrStatus {
  complete: boolean;
  total: number;
  done: number;
  failed: number;
  processing: number;
  pending: number;
  photos?: OcrPhotoStatus[];
}
