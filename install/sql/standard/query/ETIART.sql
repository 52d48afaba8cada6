select t.*
from arc_ordinamento.etiart t
where t.utn_codice = @utn_codice /*WHERE*/
