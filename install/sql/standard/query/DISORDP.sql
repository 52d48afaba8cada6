select t.*
from arc_ordinamento.disordp t
where t.utn_codice = @utn_codice /*WHERE*/
