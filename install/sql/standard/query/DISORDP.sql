select t.*, coalesce(concat_ws(' - ', nullif(trim(t.note), ''), nullif(trim(t.dsb_note), '')), '') note_prelievo
from arc_ordinamento.disordp t
where t.utn_codice = @utn_codice /*WHERE*/
