import dayjs from "dayjs";
import "dayjs/locale/es";

// Every date the interface formats is Spanish.
dayjs.locale("es");
